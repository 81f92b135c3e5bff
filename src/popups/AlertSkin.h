#pragma once
// The chrome of the busy overlay: a background without outline in the `backgroundColor`
// style at the `backgroundAlpha` style's alpha.
#include "ChromeSkin.h"

class AlertSkin : public ChromeSkin {
    Q_OBJECT
public:
    explicit AlertSkin(ui::PopUp* host, QWidget* parent = nullptr);

protected:
    void updateBackground() override;
};
