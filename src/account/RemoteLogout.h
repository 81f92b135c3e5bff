#pragma once
// Logs a home station out from this device, through the pair's shared object.
#include "platform/ui/View.h"

class RemoteLogout : public ui::View {
    Q_OBJECT
public:
    explicit RemoteLogout(QWidget* parent = nullptr);
};
