#include "BtnSkinGray.h"
#include "platform/ui/Assets.h"
#include "platform/ui/Style.h"
#include <QAbstractButton>
#include <QPainter>

BtnSkinGray::BtnSkinGray(QAbstractButton* button)
    : BtnSkinGray(button, true)
{
}

BtnSkinGray::BtnSkinGray(QAbstractButton* button, bool menuArrow)
    : ButtonSkinBase(button, QSize(21, 42), 10, 10)
    , m_menuArrow(menuArrow)
{
}

QColor BtnSkinGray::contentBackgroundColor() const
{
    const QColor c = ui::Style::value(button(), "contentBackgroundColor").value<QColor>();
    return c.isValid() ? c : QColor(0xE9, 0xE9, 0xE9);
}

void BtnSkinGray::layoutPass()
{
    ButtonSkinBase::layoutPass();
    if (QAbstractButton* b = button()) {
        setFillRect(QRectF(b->rect()));
        setFill2Rect(QRectF(b->rect()));
        setLabelDisplayRect(QRectF(b->rect()).adjusted(12, 0, m_menuArrow ? -36 : -12, 0));
    }
}

void BtnSkinGray::paintSkin(QPainter& p)
{
    const QColor base = contentBackgroundColor();
    if (skinState() == QLatin1String("up"))
        drawRounded(p, fillRect(), fillRadius(), base, base.darker(115));
    else
        drawRounded(p, fill2Rect(), fill2Radius(), base.darker(112), base.darker(130));
    if (!m_menuArrow)
        return;
    const QPixmap arrow = ui::Assets::picture(QStringLiteral("button_menu01.png"));
    if (arrow.isNull())
        return;
    const double side = std::min(24.0, fillRect().height() * 0.6);
    p.drawPixmap(QRectF(fillRect().right() - side - 8, fillRect().center().y() - side / 2, side, side), arrow,
                 QRectF(arrow.rect()));
}

void BtnSkinGray::paintLabel(QPainter& p)
{
    QAbstractButton* b = button();
    if (!b)
        return;
    p.setFont(b->font());
    p.setPen(b->palette().color(QPalette::ButtonText));
    p.drawText(labelDisplayRect(), Qt::AlignCenter | Qt::TextWordWrap, b->text());
}
