#pragma once
// The panel of the home station's first-use hint: a light rounded card with a purple outline.
#include "PanelSkin.h"

class firstUseVerUzorionBack : public PanelSkin {
    Q_OBJECT
public:
    explicit firstUseVerUzorionBack(QWidget* panel);
    static firstUseVerUzorionBack* apply(QWidget* panel) { return new firstUseVerUzorionBack(panel); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
