#pragma once
// The button of the message pop-ups: the label on a filled rounded rectangle, as `BtnSkinGray`
// draws it, without the menu arrow and with a bold label.
#include "BtnSkinGray.h"

class BtnSkinAlertBold : public BtnSkinGray {
    Q_OBJECT
public:
    explicit BtnSkinAlertBold(QAbstractButton* button);
    static BtnSkinAlertBold* apply(QAbstractButton* button) { return new BtnSkinAlertBold(button); }

protected:
    void paintLabel(QPainter& p) override;
};
