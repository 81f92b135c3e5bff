/*
 * Paints one rounded rectangle from stored fill, outline and radius; each setter stores its values
 * and requests a repaint. Mouse events pass through, so the layer takes no input from the pop-up.
 */
#include "ChromeBackground.h"
#include <QPainter>
#include <QPainterPath>

ChromeBackground::ChromeBackground(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ChromeBackground::setFill(const QColor& color, double alpha)
{
    m_fill = color;
    m_fillAlpha = alpha;
    update();
}

void ChromeBackground::setStroke(const std::optional<QColor>& color, double width)
{
    m_stroke = color;
    m_strokeWidth = width;
    update();
}

void ChromeBackground::setCornerRadius(double radius)
{
    m_radius = radius;
    update();
}

void ChromeBackground::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so half its width would fall outside the widget and be cut
    // off. An outline of 2 moves the path in by 1 on each side.
    const double inset = m_stroke ? m_strokeWidth / 2.0 : 0.0;
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_radius, m_radius);
    QColor fill = m_fill;
    // The two alphas multiply: a colour at 0.5 with a fill alpha of 0.5 is painted at 0.25.
    fill.setAlphaF(static_cast<float>(m_fillAlpha * m_fill.alphaF()));
    p.fillPath(path, fill);
    if (m_stroke) {
        QPen pen(*m_stroke, m_strokeWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        p.strokePath(path, pen);
    }
}
