/*
 * Stands in for the sound device: live channels sit in a map by id, and each start is also logged
 * in m_started, which outlasts the channel. Generated sound advances only when pull() asks its
 * provider for a block. Id 0 means that no channel was started or found.
 */
#include "SimSoundOutput.h"
#include <algorithm>

namespace platform {

void SimSoundOutput::setGlobalVolume(double volume)
{
    m_volume = volume;
    m_volumeLog << volume;
}

SoundChannelId SimSoundOutput::playEmbedded(const QString& resource, double volume)
{
    const SoundChannelId id = ++m_next;
    m_channels[id] = Channel{resource, {}, volume};
    m_started.append({id, resource, volume});
    return id;
}

SoundChannelId SimSoundOutput::playGenerated(FrameProvider provider, double volume)
{
    if (!provider)
        return 0;
    const SoundChannelId id = ++m_next;
    m_channels[id] = Channel{{}, std::move(provider), volume};
    m_started.append({id, {}, volume});
    return id;
}

SoundChannelId SimSoundOutput::playStream(FrameProvider provider, double volume)
{
    const SoundChannelId id = playGenerated(std::move(provider), volume);
    // The check matters: indexing the map with 0 after a refused start would create a channel. The
    // mark is what spares this one in stopAll().
    if (id)
        m_channels[id].stream = true;
    return id;
}

void SimSoundOutput::stopAll()
{
    // a played stream's sound is not the application's to stop
    std::erase_if(m_channels, [](const auto& entry) { return !entry.second.stream; });
    ++m_stopAlls;
}

QList<SoundChannelId> SimSoundOutput::playing() const
{
    QList<SoundChannelId> out;
    for (const auto& [id, ch] : m_channels)
        out << id;
    return out;
}

QString SimSoundOutput::resourceOf(SoundChannelId id) const
{
    // Searches the start log, so a channel that has already stopped still gives its resource.
    for (const auto& p : m_started)
        if (p.id == id)
            return p.resource;
    return {};
}

SoundChannelId SimSoundOutput::generatedChannel() const
{
    // Walks from the highest id down to find the latest generated channel still live.
    for (auto it = m_channels.rbegin(); it != m_channels.rend(); ++it)
        if (it->second.provider && !it->second.stream)
            return it->first;
    return 0;
}

QVector<float> SimSoundOutput::pull(SoundChannelId id, int frames)
{
    auto it = m_channels.find(id);
    if (it == m_channels.end() || !it->second.provider || frames <= 0)
        return {};
    // Two floats per frame: for 256 frames the provider gets room for 512, and if it reports 100
    // the block is cut to 200.
    QVector<float> block(frames * 2, 0.0f);
    // copied: the provider may stop its own channel while it runs
    auto provider = it->second.provider;
    const int written = std::clamp(provider(block.data(), frames), 0, frames);
    if (written == 0) {
        // Erased by id because the provider may already have removed the entry, leaving the
        // iterator dangling.
        m_channels.erase(id);
        return {};
    }
    block.resize(written * 2);
    return block;
}

} // namespace platform
