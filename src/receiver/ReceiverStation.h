#pragma once
// The receiver view: the device the owner carries.
#include "platform/ui/View.h"

class ReceiverStation : public ui::View {
    Q_OBJECT
public:
    explicit ReceiverStation(QWidget* parent = nullptr);
};
