#pragma once
#include "platform/MicrophoneHandle.h"
#include "platform/IScheduler.h"
#include <memory>

namespace platform {

// One handle on the simulated microphone. Its activity follows the input level that the test
// sets (SimMicrophones::setLevel), scaled by this handle's gain and judged against its own
// silence level, so that two handles with different settings report differently.
class SimMicrophone : public MicrophoneHandle, public std::enable_shared_from_this<SimMicrophone> {
public:
    explicit SimMicrophone(double inputLevel);
    ~SimMicrophone() override;

    double activityLevel() const override;
    void release() override;

    bool isReleased() const { return m_released; }
    bool isActive() const { return m_active; }
    bool isCapturing() const { return !m_released && (m_heldByStream || !samples.empty()); }

    // ---- from SimMicrophones and the simulated streams ----
    void setInputLevel(double level);
    void deliver(const QVector<float>& input);
    void setHeldByStream(bool held);
    void evaluate();

private:
    void levelSettingsChanged() override { evaluate(); }
    double effectiveLevel() const;
    void report(bool active);

    double m_input = 0;
    bool m_used = false;
    bool m_active = false;
    bool m_released = false;
    bool m_heldByStream = false;
    TimerId m_quietTimer = 0;
};

} // namespace platform
