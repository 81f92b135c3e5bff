#pragma once
// The chrome of the permission pop-up, drawn as the message pop-ups' chrome is: a rounded
// background with an outline, shown only while the pop-up has a `backgroundColor` style.
#include "ChromeSkin.h"

class AlertSkinPermissions : public ChromeSkin {
    Q_OBJECT
public:
    explicit AlertSkinPermissions(ui::PopUp* host, QWidget* parent = nullptr);
};
