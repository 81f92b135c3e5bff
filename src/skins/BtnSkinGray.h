#pragma once
// A push button drawn as its label on a filled rounded rectangle, in the colour of the
// `contentBackgroundColor` style (0xE9E9E9 unless set), with the menu arrow at its right end.
#include "ButtonSkinBase.h"

class BtnSkinGray : public ButtonSkinBase {
    Q_OBJECT
public:
    explicit BtnSkinGray(QAbstractButton* button);
    static BtnSkinGray* apply(QAbstractButton* button) { return new BtnSkinGray(button); }

    QColor contentBackgroundColor() const;
    void layoutPass() override;

protected:
    BtnSkinGray(QAbstractButton* button, bool menuArrow);
    void paintSkin(QPainter& p) override;
    void paintLabel(QPainter& p) override;

private:
    bool m_menuArrow;
};
