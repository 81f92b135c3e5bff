#pragma once
// The home-station view: the device left near the pet.
#include "platform/ui/View.h"

class SystemActivePublisherNormal : public ui::View {
    Q_OBJECT
public:
    explicit SystemActivePublisherNormal(QWidget* parent = nullptr);
};
