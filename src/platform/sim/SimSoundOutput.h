#pragma once
#include "platform/ISoundOutput.h"
#include <QList>
#include <QVector>
#include <map>

namespace platform {

// Simulated sound output: remembers what plays; a test pulls the frames of a generated sound
// as the device's output would.
class SimSoundOutput : public ISoundOutput {
public:
    struct Played {
        SoundChannelId id;
        QString resource; // empty for a generated sound
        double volume;
    };

    void setGlobalVolume(double volume) override;
    double globalVolume() const override { return m_volume; }
    SoundChannelId playEmbedded(const QString& resource, double volume = 1.0) override;
    SoundChannelId playGenerated(FrameProvider provider, double volume = 1.0) override;
    SoundChannelId playStream(FrameProvider provider, double volume = 1.0) override;
    void stop(SoundChannelId id) override { m_channels.erase(id); }
    void stopAll() override;

    bool isPlaying(SoundChannelId id) const { return m_channels.count(id) > 0; }
    QList<SoundChannelId> playing() const;
    // Every sound started, in order.
    const QList<Played>& started() const { return m_started; }
    QString resourceOf(SoundChannelId id) const;
    // The newest generated sound still playing (a stream's sound is none), or 0.
    SoundChannelId generatedChannel() const;
    // Asks a generated sound for one block (8192 frames unless told); an empty answer ended it.
    QVector<float> pull(SoundChannelId id, int frames = 8192);
    // An embedded sound that played to its end.
    void finish(SoundChannelId id) { m_channels.erase(id); }
    const QList<double>& volumeLog() const { return m_volumeLog; }
    int stopAllCount() const { return m_stopAlls; }

private:
    struct Channel {
        QString resource;
        FrameProvider provider;
        double volume;
        bool stream = false;
    };
    double m_volume = 1.0;
    SoundChannelId m_next = 0;
    std::map<SoundChannelId, Channel> m_channels;
    QList<Played> m_started;
    QList<double> m_volumeLog;
    int m_stopAlls = 0;
};

} // namespace platform
