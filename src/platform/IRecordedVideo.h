#pragma once
// Playing a recorded video: an FLV file fetched over http or https. The player is a picture
// source that a video display shows; its sound goes to the sound output.
#include "IVideoSource.h"
#include "Signal.h"
#include <QString>
#include <memory>

namespace platform {

class IRecordedVideo : public IVideoSource {
public:
    enum class State { Idle, Playing, Paused };

    // A new address stops what played and drops its pictures; an empty one leaves no source.
    virtual void setSource(const QString& url) = 0;
    virtual QString source() const = 0;
    // Starts, or resumes after a pause; nothing without a source. The file is fetched at the
    // first play of a source.
    virtual void play() = 0;
    virtual void pause() = 0;
    // Back to the start of the video.
    virtual void stop() = 0;
    virtual State state() const = 0;

    // The file could not be fetched or read; the player is idle again.
    Signal<QString> failed;
    // Played to its end; the player is idle again, at the start.
    Signal<> finished;
};

class IRecordedVideos {
public:
    virtual ~IRecordedVideos() = default;
    virtual std::shared_ptr<IRecordedVideo> createPlayer() = 0;
};

} // namespace platform
