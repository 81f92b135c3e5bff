#pragma once
#include "platform/MicrophoneHandle.h"
#include <cstdint>
#include <memory>

namespace platform {

class IScheduler;

// One handle on the desktop's audio input: its own gain, silence level and activity, computed
// from the samples of the shared input.
class DesktopMicrophone : public MicrophoneHandle {
public:
    explicit DesktopMicrophone(IScheduler& scheduler) : m_scheduler(scheduler) {}

    double activityLevel() const override { return m_level; }
    void release() override { m_released = true; }

    bool isReleased() const { return m_released; }

    // A block of input samples at 44,100 Hz, before this handle's gain.
    void deliver(const QVector<float>& input);

private:
    IScheduler& m_scheduler;
    double m_level = -1;
    bool m_active = false;
    bool m_released = false;
    std::int64_t m_lastLoudMs = 0;
};

} // namespace platform
