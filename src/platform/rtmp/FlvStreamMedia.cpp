#include "FlvStreamMedia.h"
#include "RtmpMessage.h"
#include "RtmpStream.h"
#include "platform/ICamera.h"
#include "platform/IMicrophone.h"
#include <algorithm>

namespace platform {

namespace {

constexpr quint8 kKeyFrameType = 1;
constexpr quint8 kAvcCodecId = 7;

bool sameVideo(const FlvVideoEncoder::Settings& a, const CameraSettings& b)
{
    return a.width == (b.width & ~1) && a.height == (b.height & ~1) && a.fps == b.fps && a.bandwidth == b.bandwidth
           && a.quality == b.quality;
}

bool sameAudio(const FlvAudioEncoder::Settings& a, const FlvAudioEncoder::Settings& b)
{
    return a.codec == b.codec && a.rateKHz == b.rateKHz && a.encodeQuality == b.encodeQuality
           && a.framesPerPacket == b.framesPerPacket;
}

FlvAudioEncoder::Settings audioSettingsOf(const IMicrophone& microphone)
{
    FlvAudioEncoder::Settings s;
    s.codec = microphone.codec();
    s.rateKHz = microphone.rate();
    s.encodeQuality = microphone.encodeQuality();
    s.framesPerPacket = microphone.framesPerPacket();
    return s;
}

// A player that joins a live stream gets whatever picture comes next; inter pictures without
// their key picture decode to smears, so they are skipped. The AVC sequence header must pass.
bool opensDecoding(const QByteArray& payload)
{
    const quint8 first = quint8(payload.at(0));
    if ((first & 0x0f) == kAvcCodecId && payload.size() > 1 && payload.at(1) == 0)
        return true;
    return (first >> 4) == kKeyFrameType;
}

} // namespace

// The played sound between the decoder and the output's requests. Shared with the provider, so
// that a request after this object is gone finds an ended sound instead of a dangling pointer.
struct FlvStreamMedia::Playback {
    std::weak_ptr<rtmp::RtmpStream> stream;
    QVector<float> samples; // interleaved stereo at 44,100 Hz
    qsizetype offset = 0;
    bool ended = false;
    bool waitingForKey = true;

    int provide(float* out, int maxFrames)
    {
        if (ended || maxFrames <= 0)
            return 0;
        auto s = stream.lock();
        const float volume = s ? float(std::clamp(s->volume(), 0.0, 1.0)) : 0.0f;
        const qsizetype wanted = qsizetype(maxFrames) * FlvAudioDecoder::kOutputChannels;
        const qsizetype available = std::min(wanted, samples.size() - offset);
        for (qsizetype i = 0; i < available; ++i)
            out[i] = samples[offset + i] * volume;
        // An empty queue is a gap in the stream, not its end: the output keeps asking.
        std::fill(out + available, out + wanted, 0.0f);
        offset += available;
        if (offset == samples.size()) {
            samples.clear();
            offset = 0;
        }
        return maxFrames;
    }

    void append(const QVector<float>& decoded)
    {
        if (offset > 0) {
            samples.remove(0, offset);
            offset = 0;
        }
        samples += decoded;
        const qsizetype limit =
            qsizetype(kMaxQueuedMs) * FlvAudioDecoder::kOutputRate / 1000 * FlvAudioDecoder::kOutputChannels;
        if (samples.size() > limit)
            samples.remove(0, samples.size() - limit);
    }
};

FlvStreamMedia::FlvStreamMedia(rtmp::RtmpStream& stream, IScheduler& scheduler, ISoundOutput& sound)
    : m_stream(stream), m_scheduler(scheduler), m_sound(sound)
{
    m_streamListener = m_stream.mediaChanged.connect([this] { follow(); });
    m_mediaListener = m_stream.mediaReceived.connect(
        [this](quint8 type, quint32 timestamp, const QByteArray& payload) { receive(type, timestamp, payload); });
    // The next publisher of the played name is a picture source of its own: its first picture
    // is told again, whatever its size.
    m_statusListener = m_stream.status.connect([this](const MediaStatus& s) {
        if (s.code == QLatin1String("NetStream.Play.UnpublishNotify"))
            m_pictureSize = QSize();
    });
    follow();
}

FlvStreamMedia::~FlvStreamMedia()
{
    m_stream.mediaChanged.disconnect(m_streamListener);
    m_stream.mediaReceived.disconnect(m_mediaListener);
    m_stream.status.disconnect(m_statusListener);
    stopPublishing();
    stopPlaying();
}

void FlvStreamMedia::follow()
{
    const bool publish = m_stream.isPublishStarted();
    if (publish && !m_publishing)
        startPublishing();
    else if (!publish && m_publishing)
        stopPublishing();
    if (m_publishing) {
        useCamera(m_stream.camera());
        useMicrophone(m_stream.microphone());
    }

    const bool play = m_stream.isPlaying();
    if (play && (!m_playing || m_stream.streamName() != m_playingName)) {
        stopPlaying();
        startPlaying();
    } else if (!play && m_playing) {
        stopPlaying();
    }
}

std::uint32_t FlvStreamMedia::sinceStart() const
{
    return std::uint32_t(std::max<std::int64_t>(0, m_scheduler.nowMs() - m_publishStartMs));
}

void FlvStreamMedia::startPublishing()
{
    m_publishing = true;
    m_publishStartMs = m_scheduler.nowMs();
    m_lastVideoMs = 0;
    m_lastAudioMs = 0;
    m_audioBaseMs = -1;
}

void FlvStreamMedia::stopPublishing()
{
    useCamera(nullptr);
    useMicrophone(nullptr);
    m_videoEncoder.close();
    m_audioEncoder.close();
    m_publishing = false;
}

void FlvStreamMedia::useCamera(std::shared_ptr<ICamera> camera)
{
    if (camera == m_camera)
        return;
    if (m_camera)
        m_camera->frameChanged.disconnect(m_cameraListener);
    m_cameraListener = 0;
    m_camera = std::move(camera);
    // Another camera starts with a key picture of its own.
    m_videoEncoder.close();
    if (m_camera)
        m_cameraListener = m_camera->frameChanged.connect([this] { sendPicture(); });
}

void FlvStreamMedia::useMicrophone(std::shared_ptr<IMicrophone> microphone)
{
    if (microphone == m_microphone)
        return;
    if (m_microphone)
        m_microphone->samples.disconnect(m_microphoneListener);
    m_microphoneListener = 0;
    m_microphone = std::move(microphone);
    m_audioEncoder.close();
    m_audioBaseMs = -1;
    if (m_microphone)
        m_microphoneListener =
            m_microphone->samples.connect([this](const QVector<float>& samples) { sendSound(samples); });
}

void FlvStreamMedia::sendPicture()
{
    if (!m_camera || !m_publishing)
        return;
    // The camera's own planes spare a conversion to RGB and back; a camera without them, or
    // between them, gives its picture.
    const VideoPlanes planes = m_camera->currentPlanes();
    const QImage picture = planes.isNull() ? m_camera->currentFrame() : QImage();
    if (planes.isNull() && picture.isNull())
        return;
    const CameraSettings wanted = m_camera->settings();
    // A quality change while publishing takes effect at once, with a new key picture.
    if (!m_videoEncoder.isOpen() || !sameVideo(m_videoEncoder.settings(), wanted)) {
        FlvVideoEncoder::Settings s;
        s.width = wanted.width;
        s.height = wanted.height;
        s.fps = wanted.fps;
        s.bandwidth = wanted.bandwidth;
        s.quality = wanted.quality;
        if (!m_videoEncoder.open(s))
            return;
    }
    m_lastVideoMs = std::max(m_lastVideoMs, sinceStart());
    const QList<FlvPacket> packets =
        planes.isNull() ? m_videoEncoder.encode(picture, m_lastVideoMs) : m_videoEncoder.encode(planes, m_lastVideoMs);
    for (const FlvPacket& p : packets)
        m_stream.sendMedia(rtmp::Video, std::uint32_t(p.timestampMs), p.payload);
}

void FlvStreamMedia::sendSound(const QVector<float>& samples)
{
    if (!m_microphone || !m_publishing || samples.isEmpty())
        return;
    const FlvAudioEncoder::Settings wanted = audioSettingsOf(*m_microphone);
    if (!m_audioEncoder.isOpen() || !sameAudio(m_audioSettings, wanted)) {
        m_audioSettings = wanted;
        m_audioBaseMs = -1;
        if (!m_audioEncoder.open(wanted))
            return;
    }
    if (m_audioBaseMs < 0) {
        // The block was captured over the time just past; its first sample is that much older.
        const std::int64_t blockMs = std::int64_t(samples.size()) * 1000 / std::max(m_audioEncoder.inputRate(), 1);
        m_audioBaseMs = std::max<std::int64_t>(0, std::int64_t(sinceStart()) - blockMs);
    }
    for (const FlvPacket& p : m_audioEncoder.encode(samples)) {
        m_lastAudioMs = std::max(m_lastAudioMs, std::uint32_t(m_audioBaseMs + p.timestampMs));
        m_stream.sendMedia(rtmp::Audio, m_lastAudioMs, p.payload);
    }
}

void FlvStreamMedia::startPlaying()
{
    m_playing = true;
    m_playingName = m_stream.streamName();
    m_refused = 0;
    m_pictureSize = QSize();
    m_playback = std::make_shared<Playback>();
    m_playback->stream = m_stream.weak_from_this();
}

void FlvStreamMedia::stopPlaying()
{
    if (m_channel)
        m_sound.stop(m_channel);
    m_channel = 0;
    if (m_playback)
        m_playback->ended = true;
    m_playback.reset();
    m_videoDecoder.reset();
    m_audioDecoder.reset();
    m_playing = false;
    m_playingName.clear();
}

void FlvStreamMedia::receive(quint8 type, quint32, const QByteArray& payload)
{
    if (!m_playing || !m_playback || payload.isEmpty())
        return;
    if (type == rtmp::Video) {
        if (m_playback->waitingForKey) {
            if (!opensDecoding(payload))
                return;
            m_playback->waitingForKey = false;
        }
        QImage picture;
        if (!m_videoDecoder.decode(payload, &picture)) {
            ++m_refused;
            return;
        }
        if (picture.isNull())
            return;
        const bool newSize = picture.size() != m_pictureSize;
        m_pictureSize = picture.size();
        m_stream.setCurrentFrame(picture);
        // Only the player knows when its picture can be shown and how large it is: a server
        // reports that a stream exists, not that it decodes. The status comes after the
        // picture, so that a listener that goes live finds it on the stream.
        if (newSize)
            m_stream.status.fire({QStringLiteral("NetStream.Video.DimensionChange"), QStringLiteral("status"),
                                  QStringLiteral("%1x%2").arg(m_pictureSize.width()).arg(m_pictureSize.height())});
    } else if (type == rtmp::Audio) {
        QVector<float> decoded;
        if (!m_audioDecoder.decode(payload, &decoded)) {
            ++m_refused;
            return;
        }
        if (decoded.isEmpty())
            return;
        m_playback->append(decoded);
        if (!m_channel) {
            m_channel = m_sound.playStream(
                [playback = m_playback](float* out, int maxFrames) { return playback->provide(out, maxFrames); });
        }
    }
}

} // namespace platform
