#pragma once
// The chrome of the message pop-ups: a rounded background with an outline, shown only while
// the pop-up has a `backgroundColor` style, filled with that colour.
#include "ChromeSkin.h"

class AlertSkinNew : public ChromeSkin {
    Q_OBJECT
public:
    explicit AlertSkinNew(ui::PopUp* host, QWidget* parent = nullptr);
};
