#pragma once
// The start screen's panel: a rounded card filled with the brand's left-to-right gradient.
#include "PanelSkin.h"

class startScreenBack : public PanelSkin {
    Q_OBJECT
public:
    explicit startScreenBack(QWidget* panel);
    static startScreenBack* apply(QWidget* panel) { return new startScreenBack(panel); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
