/*
 * Turns mouse positions into slider values and values into thumb positions, while the skin owns
 * the thumb and its range of travel. A drag calls `setValue()`, whose change notice reaches
 * `sliderChange()` and moves the thumb, so the mouse handlers never place it themselves. `m_grab`
 * links press, move and release: it is negative unless a left press has started a drag.
 */
#include "HSlide.h"
#include "micsensitivityskin.h"
#include "sliderthumbskin.h"
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

HSlide::HSlide(QWidget* parent)
    : QAbstractSlider(parent)
    , m_skin(new micsensitivityskin(this))
{
    setOrientation(Qt::Horizontal);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layoutSkin();
}

int HSlide::trackHeight() const
{
    return std::max(1, int(height() / 1.5));
}

double HSlide::thumbPosition() const
{
    const int span = maximum() - minimum();
    if (span <= 0)
        return 0;
    // With a range of 0 to 100, a value of 25 and 200 pixels of travel, the thumb stands at 50.
    return double(value() - minimum()) / span * m_skin->thumbRange();
}

void HSlide::resizeEvent(QResizeEvent* event)
{
    QAbstractSlider::resizeEvent(event);
    layoutSkin();
}

void HSlide::layoutSkin()
{
    m_skin->setGeometry(rect());
    // The thumb rises half a picture above the track; the box starts that far down.
    m_skin->setBox(sliderthumbskin::pictureSize / 2, width(), trackHeight());
    placeThumb();
}

void HSlide::placeThumb()
{
    m_skin->placeThumb(thumbPosition());
}

void HSlide::sliderChange(SliderChange change)
{
    QAbstractSlider::sliderChange(change);
    placeThumb();
}

int HSlide::valueAt(double thumbX) const
{
    const int range = m_skin->thumbRange();
    const int span = maximum() - minimum();
    if (range <= 0 || span <= 0)
        return minimum();
    const double raw = minimum() + std::clamp(thumbX / range, 0.0, 1.0) * span;
    const int step = std::max(1, singleStep());
    // Steps count from the minimum, not from zero. Rounding can pass the maximum, hence the last
    // clamp: for 0 to 11 in steps of 4, the far right gives round(2.75) * 4 = 12, returned as 11.
    const double snapped = minimum() + std::round((raw - minimum()) / step) * step;
    return std::clamp(int(snapped), minimum(), maximum());
}

void HSlide::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || maximum() == minimum()) {
        event->ignore();
        return;
    }
    const double x = event->position().x();
    const QRect thumb = m_skin->thumb()->geometry();
    if (x >= thumb.left() && x <= thumb.right()) {
        // Remembering the offset keeps the thumb from jumping under the pointer when it is taken
        // off its centre.
        m_grab = x - thumb.left();
    } else {
        // A tap on the track brings the thumb's centre to the tap.
        m_grab = thumb.width() / 2.0;
        setValue(valueAt(x - m_grab));
    }
    setSliderDown(true);
    event->accept();
}

void HSlide::mouseMoveEvent(QMouseEvent* event)
{
    // Tested as below zero because 0 is a valid grab, at the thumb's left edge.
    if (m_grab < 0) {
        event->ignore();
        return;
    }
    setValue(valueAt(event->position().x() - m_grab));
    event->accept();
}

void HSlide::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_grab < 0) {
        event->ignore();
        return;
    }
    m_grab = -1;
    setSliderDown(false);
    event->accept();
}
