#pragma once
// A panel skin that draws nothing: the panel shows what lies beneath it.
#include "PanelSkin.h"

class NewIntroSkin : public PanelSkin {
    Q_OBJECT
public:
    explicit NewIntroSkin(QWidget* panel);
    static NewIntroSkin* apply(QWidget* panel) { return new NewIntroSkin(panel); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
