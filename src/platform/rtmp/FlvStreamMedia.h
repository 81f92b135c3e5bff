#pragma once
// The codecs of one stream. While the server takes its publish, the attached camera's pictures
// and the microphone's samples are encoded and sent, stamped from the publish start on the
// scheduler's clock. While it plays, what arrives is decoded: pictures become the stream's
// current frame, sound goes to the sound output at the stream's volume. The first picture of a
// play or of a new publisher, and each picture of another size, is reported as the stream status
// "NetStream.Video.DimensionChange". All on the event thread.
#include "FlvAudioDecoder.h"
#include "FlvAudioEncoder.h"
#include "FlvVideoDecoder.h"
#include "FlvVideoEncoder.h"
#include "platform/IScheduler.h"
#include "platform/ISoundOutput.h"
#include "platform/Signal.h"
#include <QSize>
#include <memory>

namespace rtmp {
class RtmpStream;
}

namespace platform {

class ICamera;
class IMicrophone;

class FlvStreamMedia {
public:
    // Played sound waiting for the output; beyond this the oldest is dropped, so a device that
    // stopped asking cannot make it grow without end.
    static constexpr int kMaxQueuedMs = 2000;

    // The stream must outlive this object.
    FlvStreamMedia(rtmp::RtmpStream& stream, IScheduler& scheduler, ISoundOutput& sound);
    ~FlvStreamMedia();
    FlvStreamMedia(const FlvStreamMedia&) = delete;
    FlvStreamMedia& operator=(const FlvStreamMedia&) = delete;

    bool isPublishing() const { return m_publishing; }
    bool isPlaying() const { return m_playing; }
    SoundChannelId soundChannel() const { return m_channel; }
    // Payloads the decoders refused since the play began.
    int refusedPayloads() const { return m_refused; }

private:
    struct Playback;

    void follow();
    void startPublishing();
    void stopPublishing();
    void useCamera(std::shared_ptr<ICamera> camera);
    void useMicrophone(std::shared_ptr<IMicrophone> microphone);
    void sendPicture();
    void sendSound(const QVector<float>& samples);
    void startPlaying();
    void stopPlaying();
    void receive(quint8 type, quint32 timestamp, const QByteArray& payload);
    std::uint32_t sinceStart() const;

    rtmp::RtmpStream& m_stream;
    IScheduler& m_scheduler;
    ISoundOutput& m_sound;
    ListenerId m_streamListener = 0;
    ListenerId m_mediaListener = 0;
    ListenerId m_statusListener = 0;

    bool m_publishing = false;
    std::int64_t m_publishStartMs = 0;
    std::shared_ptr<ICamera> m_camera;
    ListenerId m_cameraListener = 0;
    std::shared_ptr<IMicrophone> m_microphone;
    ListenerId m_microphoneListener = 0;
    FlvVideoEncoder m_videoEncoder;
    FlvAudioEncoder m_audioEncoder;
    FlvAudioEncoder::Settings m_audioSettings;
    std::int64_t m_audioBaseMs = -1;
    std::uint32_t m_lastVideoMs = 0;
    std::uint32_t m_lastAudioMs = 0;

    bool m_playing = false;
    QString m_playingName;
    FlvVideoDecoder m_videoDecoder;
    FlvAudioDecoder m_audioDecoder;
    std::shared_ptr<Playback> m_playback;
    QSize m_pictureSize; // of the last picture decoded in this play; none before the first
    SoundChannelId m_channel = 0;
    int m_refused = 0;
};

} // namespace platform
