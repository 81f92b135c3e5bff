/*
 * Turns each block of shared input into this handle's gained samples, its peak level and its
 * activity changes, in that order, so an activity listener already sees the level of the block
 * that caused the change.
 */
#include "DesktopMicrophone.h"
#include "platform/IScheduler.h"
#include <algorithm>
#include <cmath>

namespace platform {

void DesktopMicrophone::deliver(const QVector<float>& input)
{
    if (m_released || input.isEmpty())
        return;
    const QVector<float> out = withGain(input);
    float peak = 0;
    for (float s : out)
        peak = std::max(peak, std::abs(s));
    m_level = std::clamp(double(peak) * 100.0, 0.0, 100.0);

    const std::int64_t now = m_scheduler.nowMs();
    const bool loud = silenceLevel() <= 0 || m_level > silenceLevel();
    if (loud) {
        m_lastLoudMs = now;
        if (!m_active) {
            m_active = true;
            activity.fire(true);
        }
    } else if (m_active && now - m_lastLoudMs >= silenceTimeout()) {
        m_active = false;
        activity.fire(false);
    }
    // An activity listener may have released the handle just now, so the flag is read again before
    // the samples go out.
    if (!m_released)
        samples.fire(out);
}

} // namespace platform
