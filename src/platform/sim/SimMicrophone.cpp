/*
 * Turns a raw input level into activity reports and passes on samples for one microphone handle.
 * Each change of level or holder leads to an evaluation, which reports loud input at once but
 * quiet only after the silence timeout has run out. Nothing is judged or delivered unless the
 * handle is capturing, and release ends all reports.
 */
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

double SimMicrophone::effectiveLevel() const
{
    // A gain of 50 leaves the input unchanged: input 40 at gain 75 gives 60, and input 80 at gain
    // 100 is capped at 100.
    return std::clamp(m_input * gain() / 50.0, 0.0, 100.0);
}

double SimMicrophone::activityLevel() const
{
    // -1 means no reading: the handle has not captured yet or has been released.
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
    // A silence level of 0 counts any input as loud, even 0. Otherwise the level must exceed it,
    // so 10 against 10 is quiet.
    const bool loud = silenceLevel() <= 0 || effectiveLevel() > silenceLevel();
    if (loud) {
        // Sound during the countdown cancels it while the handle stays active, so a short pause
        // produces no report at all.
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
    // A countdown already running is left alone, so repeated quiet evaluations don't extend it.
    if (m_active && !m_quietTimer) {
        m_quietTimer = rt().scheduler().singleShot(silenceTimeout(), [self = weak_from_this()] {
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
    const QVector<float> out = withGain(input);
    rt().scheduler().singleShot(0, [self = weak_from_this(), out] {
        auto mic = self.lock();
        // Checked again on delivery, because the handle may have been released or lost its last
        // listener since the samples were queued.
        if (mic && mic->isCapturing())
            mic->samples.fire(out);
    });
}

} // namespace platform
