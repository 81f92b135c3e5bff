/*
 * Draws a ring of twelve dots that appears to turn. The timer, which runs only between showEvent()
 * and hideEvent(), moves m_step on by one dot and asks for a repaint; paintEvent() works out the
 * whole picture from m_step alone.
 */
#include "DesktopSpinner.h"
#include <QPainter>
#include <cmath>

namespace platform {

DesktopSpinner::DesktopSpinner(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("spinner"));
    setFixedSize(sizeHint());
    // Twelve steps of 80 ms make one turn in 960 ms.
    m_turn.setInterval(80);
    connect(&m_turn, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % kDots;
        update();
    });
}

void DesktopSpinner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QPointF centre = QRectF(rect()).center();
    const double radius = std::min(width(), height()) * 0.36;
    const double dot = std::min(width(), height()) * 0.07;
    QColor colour = palette().color(QPalette::Highlight);
    for (int i = 0; i < kDots; ++i) {
        // The dot at the step is the darkest; the ones behind it fade out.
        const int age = (m_step - i + kDots) % kDots;
        // Opacity falls from 1.0 at age 0 to 0.25 at age 11. With m_step 0, dot 11 has age (0 - 11
        // + 12) % 12 = 1.
        colour.setAlphaF(1.0 - 0.75 * age / (kDots - 1));
        p.setBrush(colour);
        const double angle = 2 * M_PI * i / kDots;
        p.drawEllipse(centre + QPointF(std::sin(angle), -std::cos(angle)) * radius, dot, dot);
    }
}

void DesktopSpinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_turn.start();
}

void DesktopSpinner::hideEvent(QHideEvent* event)
{
    m_turn.stop();
    QWidget::hideEvent(event);
}

} // namespace platform
