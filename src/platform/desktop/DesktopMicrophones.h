#pragma once
#include "platform/IMicrophone.h"

namespace platform {

// The microphones of this runtime (placeholder: none).
class DesktopMicrophones : public IMicrophones {
public:
    bool hasMicrophone() const override { return false; }
    std::shared_ptr<IMicrophone> defaultMicrophone() override { return nullptr; }
    void setPlaybackAudioMode() override {}
};

} // namespace platform
