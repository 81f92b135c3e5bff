#include "startScreenBack.h"
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

startScreenBack::startScreenBack(QWidget* panel)
    : PanelSkin(panel)
{
    setObjectName(QStringLiteral("startScreenBack"));
}

void startScreenBack::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient's box is as wide as the panel and starts 25 px in from its left edge.
    QLinearGradient gradient(25, 0, 25 + w, 0);
    gradient.setColorAt(0, QColor(0xAD, 0x38, 0x92));
    gradient.setColorAt(1, QColor(0xFA, 0x6A, 0x6F));
    QPainterPath path;
    path.addRoundedRect(QRectF(1, 1, w - 4, h - 4), 45, 45);
    p.fillPath(path, gradient);
}
