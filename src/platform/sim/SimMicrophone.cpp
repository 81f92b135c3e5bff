#include "SimMicrophone.h"
#include "platform/Runtime.h"
#include <algorithm>

namespace platform {

SimMicrophone::SimMicrophone(double inputLevel) : m_input(inputLevel) {}

SimMicrophone::~SimMicrophone()
{
    if (m_quietTimer && installed())
        rt().scheduler().cancel(m_quietTimer);
}

void SimMicrophone::setGain(double gain)
{
    m_gain = std::clamp(gain, 0.0, 100.0);
    evaluate();
}

void SimMicrophone::setSilenceLevel(double level, int timeoutMs)
{
    m_silenceLevel = std::clamp(level, 0.0, 100.0);
    if (timeoutMs >= 0)
        m_silenceTimeout = timeoutMs;
    evaluate();
}

double SimMicrophone::effectiveLevel() const
{
    return std::clamp(m_input * m_gain / 50.0, 0.0, 100.0);
}

double SimMicrophone::activityLevel() const
{
    if (m_released || !m_used)
        return -1;
    return effectiveLevel();
}

void SimMicrophone::release()
{
    m_released = true;
    m_active = false;
    if (m_quietTimer)
        rt().scheduler().cancel(m_quietTimer);
    m_quietTimer = 0;
}

void SimMicrophone::setInputLevel(double level)
{
    m_input = std::clamp(level, 0.0, 100.0);
    evaluate();
}

void SimMicrophone::setHeldByStream(bool held)
{
    m_heldByStream = held;
    evaluate();
}

void SimMicrophone::evaluate()
{
    if (!isCapturing())
        return;
    m_used = true;
    const bool loud = m_silenceLevel <= 0 || effectiveLevel() > m_silenceLevel;
    if (loud) {
        if (m_quietTimer) {
            rt().scheduler().cancel(m_quietTimer);
            m_quietTimer = 0;
        }
        if (!m_active) {
            m_active = true;
            report(true);
        }
        return;
    }
    if (m_active && !m_quietTimer) {
        m_quietTimer = rt().scheduler().singleShot(m_silenceTimeout, [self = weak_from_this()] {
            auto mic = self.lock();
            if (!mic || mic->m_released)
                return;
            mic->m_quietTimer = 0;
            mic->m_active = false;
            mic->activity.fire(false);
        });
    }
}

void SimMicrophone::report(bool active)
{
    rt().scheduler().singleShot(0, [self = weak_from_this(), active] {
        auto mic = self.lock();
        if (mic && !mic->m_released)
            mic->activity.fire(active);
    });
}

void SimMicrophone::deliver(const QVector<float>& input)
{
    if (!isCapturing())
        return;
    QVector<float> out(input.size());
    const float factor = float(m_gain / 50.0);
    for (qsizetype i = 0; i < input.size(); ++i)
        out[i] = std::clamp(input[i] * factor, -1.0f, 1.0f);
    rt().scheduler().singleShot(0, [self = weak_from_this(), out] {
        auto mic = self.lock();
        if (mic && mic->isCapturing())
            mic->samples.fire(out);
    });
}

} // namespace platform
