#include "DesktopMicrophone.h"
#include "platform/Runtime.h"
#include <algorithm>
#include <cmath>

namespace platform {

void DesktopMicrophone::setGain(double gain)
{
    m_gain = std::clamp(gain, 0.0, 100.0);
}

void DesktopMicrophone::setSilenceLevel(double level, int timeoutMs)
{
    m_silenceLevel = std::clamp(level, 0.0, 100.0);
    if (timeoutMs >= 0)
        m_silenceTimeout = timeoutMs;
}

void DesktopMicrophone::deliver(const QVector<float>& input)
{
    if (m_released || input.isEmpty())
        return;
    // gain 50 leaves the input as it is; 0 silences it, 100 doubles it
    const float factor = float(m_gain / 50.0);
    QVector<float> out(input.size());
    float peak = 0;
    for (qsizetype i = 0; i < input.size(); ++i) {
        out[i] = std::clamp(input[i] * factor, -1.0f, 1.0f);
        peak = std::max(peak, std::abs(out[i]));
    }
    m_level = std::clamp(double(peak) * 100.0, 0.0, 100.0);

    const std::int64_t now = rt().scheduler().nowMs();
    const bool loud = m_silenceLevel <= 0 || m_level > m_silenceLevel;
    if (loud) {
        m_lastLoudMs = now;
        if (!m_active) {
            m_active = true;
            activity.fire(true);
        }
    } else if (m_active && now - m_lastLoudMs >= m_silenceTimeout) {
        m_active = false;
        activity.fire(false);
    }
    if (!m_released)
        samples.fire(out);
}

} // namespace platform
