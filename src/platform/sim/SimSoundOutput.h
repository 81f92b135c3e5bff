#pragma once
#include "platform/ISoundOutput.h"

namespace platform {

// Sound output of this runtime (placeholder: silent).
class SimSoundOutput : public ISoundOutput {
public:
    void setGlobalVolume(double volume) override { m_volume = volume; }
    double globalVolume() const override { return m_volume; }
    SoundChannelId playEmbedded(const QString&, double = 1.0) override { return 0; }
    SoundChannelId playGenerated(FrameProvider, double = 1.0) override { return 0; }
    void stop(SoundChannelId) override {}
    void stopAll() override {}

private:
    double m_volume = 1.0;
};

} // namespace platform
