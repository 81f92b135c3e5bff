/*
 * Draws a ring of dots whose brightest one advances with a step counter. Showing the widget
 * registers a frame listener that counts and repaints; hiding or destroying it removes the
 * listener, so a hidden spinner costs no frames.
 */
#include "BusySpinner.h"
#include "platform/Runtime.h"
#include <QPainter>
#include <QtMath>

BusySpinner::BusySpinner(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

BusySpinner::~BusySpinner()
{
    stop();
}

void BusySpinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A repeated show event must not register a second listener, which would double the speed and
    // lose the first id.
    if (!m_frameListener) {
        m_frameListener = platform::rt().scheduler().addFrameListener([this] {
            // Two frames a dot: a full turn in one second at the default rate.
            ++m_step;
            if (m_step % 2 == 0)
                update();
        });
    }
}

void BusySpinner::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    stop();
}

void BusySpinner::stop()
{
    // The runtime may already be gone when a widget is destroyed at shutdown; then just the id is
    // cleared.
    if (m_frameListener && platform::installed())
        platform::rt().scheduler().removeFrameListener(m_frameListener);
    m_frameListener = 0;
}

void BusySpinner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    const double radius = side * 0.38;
    const double dot = side * 0.075;
    const int lead = (m_step / 2) % kDots;
    p.translate(width() / 2.0, height() / 2.0);
    for (int i = 0; i < kDots; ++i) {
        // Steps since the dot was the leading one; adding kDots keeps the value from going
        // negative. With lead 2, dot 2 has age 0 and full alpha, dot 1 has age 1 (about 0.93) and
        // dot 3 has age 11 (about 0.22), which makes the fading tail.
        const int age = (lead - i + kDots) % kDots;
        QColor colour(0xAD, 0x38, 0x92);
        colour.setAlphaF(static_cast<float>(1.0 - age / double(kDots) * 0.85));
        // The quarter turn back puts dot 0 at the top; as y grows downwards, the dots then run
        // clockwise.
        const double angle = 2 * M_PI * i / kDots - M_PI / 2;
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QPointF(std::cos(angle) * radius, std::sin(angle) * radius), dot, dot);
    }
}
