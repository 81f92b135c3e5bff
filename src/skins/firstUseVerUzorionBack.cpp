/*
 * Paints the panel's card anew on each paint event, from the size the widget has then.
 */
#include "firstUseVerUzorionBack.h"
#include <QPainter>
#include <QPainterPath>

firstUseVerUzorionBack::firstUseVerUzorionBack(QWidget* panel)
    : PanelSkin(panel)
{
    setObjectName(QStringLiteral("firstUseVerUzorionBack"));
}

void firstUseVerUzorionBack::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // At a width of 100 the card runs from 1 to 97; the 2 px outline is centred on that edge and
    // so covers 0 to 98.
    path.addRoundedRect(QRectF(1, 1, w - 4, h - 4), 15, 15);
    QColor fill(0xF1, 0xF2, 0xF2);
    fill.setAlphaF(0.8f);
    p.fillPath(path, fill);
    QPen pen(QColor(0xA1, 0x28, 0x86), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    p.strokePath(path, pen);
}
