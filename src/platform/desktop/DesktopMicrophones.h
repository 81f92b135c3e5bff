#pragma once
#include "platform/IMicrophone.h"
#include <memory>

namespace platform {

class DesktopAudioInput;
class IScheduler;

// The desktop's microphone: absent where the machine has no audio input.
class DesktopMicrophones : public IMicrophones {
public:
    explicit DesktopMicrophones(IScheduler& scheduler);
    ~DesktopMicrophones() override;

    bool hasMicrophone() const override;
    std::shared_ptr<IMicrophone> defaultMicrophone() override;
    // The desktop has one audio session for everything: nothing to switch.
    void setPlaybackAudioMode() override {}

private:
    IScheduler& m_scheduler;
    std::unique_ptr<DesktopAudioInput> m_input;
};

} // namespace platform
