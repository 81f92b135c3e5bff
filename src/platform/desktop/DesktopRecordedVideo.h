#pragma once
// A recorded FLV video over http or https, fetched as it plays: its tags are read as the slices
// arrive (up to the video cap), its pictures decoded as the clock reaches them and its sound a
// second ahead of it. The coded tags stay, so that playing again needs no second fetch; decoded
// sound is let go once played.
#include "FlvTagStream.h"
#include "platform/IRecordedVideo.h"
#include "platform/IScheduler.h"
#include "platform/ISoundOutput.h"
#include "platform/IWebRequests.h"
#include "platform/rtmp/FlvAudioDecoder.h"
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

    static constexpr qint64 kSoundAheadMs = 1000;

private:
    // Shared with the sound output's provider, which may ask once more after we let go.
    struct Sound {
        QVector<float> samples;  // interleaved stereo at 44,100 Hz, from sample `first` on
        qint64 first = 0;        // floats of the recording let go before samples[0]
        qsizetype position = 0;  // in floats of `samples`
        bool complete = false;   // nothing more will be decoded: an empty queue ends the sound
    };

    void clearMedia();
    void arrived(const QByteArray& slice);
    void fetched();
    void fetchFailed(const QString& error);
    void startClock();
    void holdClock();
    void onFrame();
    void decodeSoundUntil(qint64 ms);
    void rewind();
    qint64 positionMs() const;
    bool atEnd(qint64 now) const;

    IWebRequests& m_web;
    IScheduler& m_scheduler;
    ISoundOutput& m_sound;
    QString m_source;
    State m_state = State::Idle;
    QImage m_frame;

    RequestId m_fetch = 0;
    bool m_fetching = false;
    bool m_loaded = false; // the whole file has arrived
    FlvTagStream m_stream;
    QList<FlvTagReader::Tag> m_videoTags;
    QList<FlvTagReader::Tag> m_audioTags;
    qint64 m_lastTagMs = 0;
    std::shared_ptr<Sound> m_audio = std::make_shared<Sound>();
    FlvAudioDecoder m_audioDecoder;
    int m_nextAudio = 0;
    qint64 m_decodedFloats = 0; // of the whole recording so far
    FlvVideoDecoder m_decoder;
    int m_nextVideo = 0;

    qint64 m_offsetMs = 0;  // position when the clock last started
    qint64 m_startedAt = 0; // scheduler time of that start
    FrameListenerId m_frameListener = 0;
    SoundChannelId m_channel = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace platform
