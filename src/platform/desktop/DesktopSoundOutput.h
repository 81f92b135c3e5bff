#pragma once
#include "platform/ISoundOutput.h"
#include <map>
#include <memory>

class QAudioSink;
class QSoundEffect;

namespace platform {

class GeneratedSoundDevice;
class IScheduler;

// Sound output on Qt Multimedia: embedded sounds as sound effects, generated sounds through an
// audio sink of their own. Where the machine has no audio output, everything is silent.
class DesktopSoundOutput : public ISoundOutput {
public:
    explicit DesktopSoundOutput(IScheduler& scheduler);
    ~DesktopSoundOutput() override;

    void setGlobalVolume(double volume) override;
    double globalVolume() const override { return m_volume; }
    SoundChannelId playEmbedded(const QString& resource, double volume = 1.0) override;
    SoundChannelId playGenerated(FrameProvider provider, double volume = 1.0) override;
    SoundChannelId playStream(FrameProvider provider, double volume = 1.0) override;
    void stop(SoundChannelId id) override;
    void stopAll() override;

private:
    struct Channel {
        double volume = 1.0;
        QSoundEffect* effect = nullptr;
        QAudioSink* sink = nullptr;
        GeneratedSoundDevice* device = nullptr;
        bool stream = false;
    };
    void applyVolume(Channel& channel) const;
    void finish(SoundChannelId id);

    IScheduler& m_scheduler;
    double m_volume = 1.0;
    SoundChannelId m_next = 0;
    std::map<SoundChannelId, Channel> m_channels;
};

} // namespace platform
