/*
 * Plays each sound as a numbered channel, backed either by a QSoundEffect or by a QAudioSink that
 * reads from a device wrapping the caller's provider. A play call takes the next id, files the
 * channel in the map and starts it. Natural ends, reported by Qt signals, and explicit stops both
 * lead to finish(), which removes the entry and releases the Qt objects. Ids only count up, so a
 * late call with an old id finds nothing and does no harm.
 */
#include "DesktopSoundOutput.h"
#include "GeneratedSoundDevice.h"
#include "platform/IScheduler.h"
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <algorithm>
#include <vector>

namespace platform {

namespace {
bool hasOutput()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}
} // namespace

DesktopSoundOutput::DesktopSoundOutput(IScheduler& scheduler)
    : m_scheduler(scheduler)
{
}

DesktopSoundOutput::~DesktopSoundOutput()
{
    stopAll();
}

void DesktopSoundOutput::setGlobalVolume(double volume)
{
    m_volume = std::clamp(volume, 0.0, 1.0);
    for (auto& [id, channel] : m_channels)
        applyVolume(channel);
}

// The channel keeps its own volume unscaled and only the product reaches Qt: 0.5 under a global
// 0.4 plays at 0.2, and returns to 0.5 once the global volume is 1.
void DesktopSoundOutput::applyVolume(Channel& channel) const
{
    const double v = channel.volume * m_volume;
    if (channel.effect)
        channel.effect->setVolume(float(v));
    if (channel.sink)
        channel.sink->setVolume(v);
}

SoundChannelId DesktopSoundOutput::playEmbedded(const QString& resource, double volume)
{
    const SoundChannelId id = ++m_next;
    if (!hasOutput())
        return id; // silent: nothing to hear, nothing to stop
    Channel channel;
    channel.volume = volume;
    channel.effect = new QSoundEffect();
    // A Qt resource path such as ":/a.wav" becomes "qrc:/a.wav"; anything else is taken as a local
    // file.
    channel.effect->setSource(resource.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + resource)
                                                                    : QUrl::fromLocalFile(resource));
    QObject::connect(channel.effect, &QSoundEffect::playingChanged, channel.effect, [this, id] {
        // The signal also fires when playing starts, and the channel may already be gone, hence
        // the lookup and the checks. An effect that is still loading is not playing yet, but has
        // not ended either.
        auto it = m_channels.find(id);
        if (it != m_channels.end() && it->second.effect && !it->second.effect->isPlaying()
            && it->second.effect->status() != QSoundEffect::Loading)
            // leaves the signal handler before the effect goes
            m_scheduler.singleShot(0, [this, id] { finish(id); });
    });
    // Filed before play(), so that a signal raised by starting finds its channel.
    m_channels[id] = channel;
    applyVolume(m_channels[id]);
    channel.effect->play();
    return id;
}

SoundChannelId DesktopSoundOutput::playGenerated(FrameProvider provider, double volume)
{
    const SoundChannelId id = ++m_next;
    if (!provider || !hasOutput())
        return id;
    QAudioFormat format;
    // The provider must deliver this format: interleaved stereo floats, 88,200 of them for each
    // second.
    format.setSampleRate(44100);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Float);
    Channel channel;
    channel.volume = volume;
    channel.sink = new QAudioSink(QMediaDevices::defaultAudioOutput(), format);
    channel.device = new GeneratedSoundDevice(std::move(provider), channel.sink);
    QObject::connect(channel.sink, &QAudioSink::stateChanged, channel.sink, [this, id](QAudio::State state) {
        auto it = m_channels.find(id);
        if (it == m_channels.end())
            return;
        // A sink also goes idle when its data merely runs short, so idle counts as the end only
        // once the device has finished. A stopped sink ends the channel in either case.
        const bool drained = state == QAudio::IdleState && it->second.device && it->second.device->finished();
        if (drained || state == QAudio::StoppedState)
            m_scheduler.singleShot(0, [this, id] { finish(id); });
    });
    m_channels[id] = channel;
    applyVolume(m_channels[id]);
    channel.sink->start(channel.device);
    return id;
}

SoundChannelId DesktopSoundOutput::playStream(FrameProvider provider, double volume)
{
    const SoundChannelId id = playGenerated(std::move(provider), volume);
    // With no provider or no audio output there is an id but no channel, hence the lookup. Even a
    // sound that ends at once is still here to be marked, since its finish() is left to a timer.
    if (auto it = m_channels.find(id); it != m_channels.end())
        it->second.stream = true;
    return id;
}

void DesktopSoundOutput::finish(SoundChannelId id)
{
    auto it = m_channels.find(id);
    if (it == m_channels.end())
        return;
    // Copied out and erased first, then disconnected before stop(), so that stopping cannot signal
    // back into this channel. deleteLater() leaves the deletion to the event loop.
    Channel channel = it->second;
    m_channels.erase(it);
    if (channel.effect) {
        channel.effect->disconnect();
        channel.effect->stop();
        channel.effect->deleteLater();
    }
    if (channel.sink) {
        channel.sink->disconnect();
        channel.sink->stop();
        channel.sink->deleteLater(); // the device is its child
    }
}

void DesktopSoundOutput::stop(SoundChannelId id)
{
    finish(id);
}

// Channels marked as streams play on; they end by stop() with their id or by running out.
void DesktopSoundOutput::stopAll()
{
    // The ids are gathered first because finish() erases from the map, which would invalidate the
    // loop's iterator.
    std::vector<SoundChannelId> ids;
    for (const auto& [id, channel] : m_channels)
        if (!channel.stream)
            ids.push_back(id);
    for (SoundChannelId id : ids)
        finish(id);
}

} // namespace platform
