#pragma once
// The plain container look: the panel's `backgroundColor` style (white unless set) at its `backgroundAlpha`.
#include "PanelSkin.h"

class GreyGradientSkin : public PanelSkin {
    Q_OBJECT
public:
    explicit GreyGradientSkin(QWidget* panel);
    static GreyGradientSkin* apply(QWidget* panel) { return new GreyGradientSkin(panel); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
