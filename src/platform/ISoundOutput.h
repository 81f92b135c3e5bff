#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <utility>

namespace platform {

using SoundChannelId = std::uint64_t;

// Sound output at 44,100 Hz. One global volume scales every sound the application plays,
// streams included.
class ISoundOutput {
public:
    virtual ~ISoundOutput() = default;
    virtual void setGlobalVolume(double volume) = 0;
    virtual double globalVolume() const = 0;
    // An embedded sound by its resource name (":/sounds/reaction1.wav"); plays once.
    virtual SoundChannelId playEmbedded(const QString& resource, double volume = 1.0) = 0;
    // A generated sound: the provider fills up to maxFrames interleaved stereo frames and returns
    // how many it wrote; 0 ends the sound. It is asked for 8192 frames at a time.
    using FrameProvider = std::function<int(float* interleavedStereo, int maxFrames)>;
    virtual SoundChannelId playGenerated(FrameProvider provider, double volume = 1.0) = 0;
    // A played stream's sound: fed as a generated sound, but stopAll leaves it playing.
    virtual SoundChannelId playStream(FrameProvider provider, double volume = 1.0)
    {
        return playGenerated(std::move(provider), volume);
    }
    virtual void stop(SoundChannelId id) = 0;
    // Stops every embedded and generated sound, not a stream's audio.
    virtual void stopAll() = 0;
};

} // namespace platform
