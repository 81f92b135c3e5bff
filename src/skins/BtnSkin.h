#pragma once
// A push button drawn as an icon, with or without a label below it. The icons of the up, the
// over and down, and the disabled looks come from the button's styles `iconOut`, `iconOver` and
// `iconDisabled` (a picture, or the name of an embedded picture).
#include "ButtonSkinBase.h"
#include <QPixmap>

class BtnSkin : public ButtonSkinBase {
    Q_OBJECT
public:
    explicit BtnSkin(QAbstractButton* button);
    static BtnSkin* apply(QAbstractButton* button) { return new BtnSkin(button); }

    const QPixmap& icn_out() const { return m_iconOut; }
    const QPixmap& icn_over() const { return m_iconOver; }
    const QPixmap& icn_dis() const { return m_iconDisabled; }
    // The icon that the current state shows.
    const QPixmap& shownIcon() const;

    // The content column: `spcr`, `iconGrp`, `spcr1` and `labelDisplay`, top to bottom.
    QRectF iconGrpRect() const { return m_iconGrp; }
    double iconGrpPercent() const { return m_iconGrpPercent; }
    double spacerPercent() const { return m_spacerPercent; }
    double fillPercent() const { return m_fillPercent; }

    void layoutPass() override;

protected:
    void paintSkin(QPainter& p) override;
    void paintLabel(QPainter& p) override;

private:
    static QPixmap iconStyle(const QAbstractButton* button, const char* name);

    QPixmap m_iconOut;
    QPixmap m_iconOver;
    QPixmap m_iconDisabled;
    QRectF m_iconGrp;
    double m_iconGrpPercent = 100;
    double m_spacerPercent = 2;
    double m_fillPercent = 80;
};
