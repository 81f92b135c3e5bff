#pragma once
// A recorded FLV video over http or https: fetched whole at the first play, its pictures
// decoded as the clock reaches them, its sound handed to the sound output at the start.
#include "platform/IRecordedVideo.h"
#include "platform/IScheduler.h"
#include "platform/ISoundOutput.h"
#include "platform/IWebRequests.h"
#include "platform/rtmp/FlvTagReader.h"
#include "platform/rtmp/FlvVideoDecoder.h"
#include <QVector>
#include <memory>

namespace platform {

class DesktopRecordedVideo : public IRecordedVideo {
public:
    DesktopRecordedVideo(IWebRequests& web, IScheduler& scheduler, ISoundOutput& sound);
    ~DesktopRecordedVideo() override;

    QImage currentFrame() const override { return m_frame; }
    void setSource(const QString& url) override;
    QString source() const override { return m_source; }
    void play() override;
    void pause() override;
    void stop() override;
    State state() const override { return m_state; }

private:
    // Shared with the sound output's provider, which may ask once more after we let go.
    struct Sound {
        QVector<float> samples; // interleaved stereo at 44,100 Hz
        qsizetype position = 0; // in floats
    };

    void fetched(const QByteArray& file);
    void fetchFailed(const QString& error);
    void startClock();
    void holdClock();
    void onFrame();
    void rewind();
    qint64 positionMs() const;

    IWebRequests& m_web;
    IScheduler& m_scheduler;
    ISoundOutput& m_sound;
    QString m_source;
    State m_state = State::Idle;
    QImage m_frame;

    RequestId m_fetch = 0;
    bool m_loaded = false;
    QList<FlvTagReader::Tag> m_videoTags;
    qint64 m_lengthMs = 0;
    std::shared_ptr<Sound> m_audio = std::make_shared<Sound>();
    FlvVideoDecoder m_decoder;
    int m_nextVideo = 0;

    qint64 m_offsetMs = 0;  // position when the clock last started
    qint64 m_startedAt = 0; // scheduler time of that start
    FrameListenerId m_frameListener = 0;
    SoundChannelId m_channel = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace platform
