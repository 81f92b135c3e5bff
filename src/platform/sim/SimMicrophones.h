#pragma once
#include "platform/IMicrophone.h"
#include <QList>
#include <memory>
#include <vector>

namespace platform {

class SimMicrophone;

// The simulated device microphone: one input whose level a test sets over time, and any number
// of handles on it, each with settings of its own.
class SimMicrophones : public IMicrophones {
public:
    SimMicrophones();
    ~SimMicrophones() override;

    bool hasMicrophone() const override { return m_present; }
    std::shared_ptr<IMicrophone> defaultMicrophone() override;
    void setPlaybackAudioMode() override { ++m_playbackModeCalls; }

    void setPresent(bool present) { m_present = present; }
    // The input level (0..100) from now on; every handle re-judges its activity.
    void setLevel(double level);
    double level() const { return m_level; }
    // Raw input samples, given to every capturing handle after its gain (on the event thread).
    void feed(const QVector<float>& samples);
    // The handles taken and not yet released or dropped, oldest first.
    QList<std::shared_ptr<SimMicrophone>> handles() const;
    std::shared_ptr<SimMicrophone> lastHandle() const;
    int handlesTaken() const { return m_taken; }
    int playbackModeCalls() const { return m_playbackModeCalls; }

private:
    bool m_present = true;
    double m_level = 0;
    int m_taken = 0;
    int m_playbackModeCalls = 0;
    std::vector<std::weak_ptr<SimMicrophone>> m_handles;
};

} // namespace platform
