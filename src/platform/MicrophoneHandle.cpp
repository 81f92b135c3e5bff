/*
 * Clamps a microphone handle's level settings and applies its gain to samples; both setters call
 * levelSettingsChanged last, so an override reads the new values.
 */
#include "MicrophoneHandle.h"
#include <algorithm>

namespace platform {

void MicrophoneHandle::setGain(double gain)
{
    m_gain = std::clamp(gain, 0.0, 100.0);
    levelSettingsChanged();
}

void MicrophoneHandle::setSilenceLevel(double level, int timeoutMs)
{
    m_silenceLevel = std::clamp(level, 0.0, 100.0);
    // A negative timeout, the default argument, keeps the previous one.
    if (timeoutMs >= 0)
        m_silenceTimeout = timeoutMs;
    levelSettingsChanged();
}

QVector<float> MicrophoneHandle::withGain(const QVector<float>& input) const
{
    const float factor = float(m_gain / 50.0);
    QVector<float> out(input.size());
    for (qsizetype i = 0; i < input.size(); ++i)
        out[i] = std::clamp(input[i] * factor, -1.0f, 1.0f);
    return out;
}

} // namespace platform
