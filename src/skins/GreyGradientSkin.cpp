/*
 * Fills the panel skin with a colour read from the host's styles at every paint, so a changed
 * style shows at the next repaint.
 */
#include "GreyGradientSkin.h"
#include "platform/ui/Style.h"
#include <QPainter>
#include <algorithm>

GreyGradientSkin::GreyGradientSkin(QWidget* panel)
    : PanelSkin(panel)
{
    setObjectName(QStringLiteral("GreyGradientSkin"));
}

void GreyGradientSkin::paintEvent(QPaintEvent*)
{
    QColor color = ui::Style::value(hostComponent(), "backgroundColor").value<QColor>();
    if (!color.isValid())
        color = Qt::white;
    bool ok = false;
    // A numeric alpha replaces the colour's own, clamped to 0..1; without one the colour keeps its
    // alpha.
    const double alpha = ui::Style::value(hostComponent(), "backgroundAlpha").toDouble(&ok);
    if (ok)
        color.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    QPainter p(this);
    p.fillRect(rect(), color);
}
