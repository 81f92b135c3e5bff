#include "DesktopRecordedVideo.h"
#include "platform/rtmp/FlvAudioDecoder.h"
#include <algorithm>
#include <cstring>

namespace platform {

DesktopRecordedVideo::DesktopRecordedVideo(IWebRequests& web, IScheduler& scheduler, ISoundOutput& sound)
    : m_web(web)
    , m_scheduler(scheduler)
    , m_sound(sound)
{
}

DesktopRecordedVideo::~DesktopRecordedVideo()
{
    *m_alive = false;
    holdClock();
    if (m_fetch)
        m_web.abort(m_fetch);
}

void DesktopRecordedVideo::setSource(const QString& url)
{
    holdClock();
    if (m_fetch) {
        m_web.abort(m_fetch);
        m_fetch = 0;
    }
    m_source = url;
    m_state = State::Idle;
    m_loaded = false;
    m_videoTags.clear();
    m_audio = std::make_shared<Sound>();
    m_lengthMs = 0;
    m_offsetMs = 0;
    m_nextVideo = 0;
    m_decoder.reset();
    m_frame = QImage();
    frameChanged();
}

void DesktopRecordedVideo::play()
{
    if (m_source.isEmpty() || m_state == State::Playing)
        return;
    m_state = State::Playing;
    if (m_loaded) {
        startClock();
        return;
    }
    if (m_fetch)
        return;
    WebRequest request;
    request.url = m_source;
    request.maxBytes = kVideoReplyCap;
    auto alive = m_alive;
    m_fetch = m_web.send(
        request,
        [this, alive](const WebReply& reply) {
            if (*alive)
                fetched(reply.body);
        },
        [this, alive](const QString& error) {
            if (*alive)
                fetchFailed(error);
        });
}

void DesktopRecordedVideo::pause()
{
    if (m_state != State::Playing)
        return;
    m_offsetMs = positionMs();
    holdClock();
    m_state = State::Paused;
}

void DesktopRecordedVideo::stop()
{
    holdClock();
    m_state = State::Idle;
    rewind();
}

void DesktopRecordedVideo::fetched(const QByteArray& file)
{
    m_fetch = 0;
    QList<FlvTagReader::Tag> tags;
    if (!FlvTagReader::read(file, &tags)) {
        fetchFailed(QStringLiteral("Not a video file"));
        return;
    }
    FlvAudioDecoder audio;
    for (const auto& tag : tags) {
        if (tag.type == FlvTagReader::kVideo)
            m_videoTags.append(tag);
        else if (tag.type == FlvTagReader::kAudio)
            audio.decode(tag.payload, &m_audio->samples); // a refused payload is left out
        m_lengthMs = std::max(m_lengthMs, tag.timestampMs);
    }
    m_lengthMs = std::max<qint64>(m_lengthMs,
                                  m_audio->samples.size() * 1000 / (FlvAudioDecoder::kOutputRate * 2));
    m_loaded = true;
    if (m_state == State::Playing)
        startClock();
}

void DesktopRecordedVideo::fetchFailed(const QString& error)
{
    m_fetch = 0;
    m_state = State::Idle;
    failed(error);
}

void DesktopRecordedVideo::startClock()
{
    m_startedAt = m_scheduler.nowMs();
    m_frameListener = m_scheduler.addFrameListener([this] { onFrame(); });
    auto sound = m_audio;
    sound->position = std::min<qsizetype>(
        sound->samples.size(), qsizetype(m_offsetMs * FlvAudioDecoder::kOutputRate / 1000) * 2);
    if (sound->position < sound->samples.size()) {
        m_channel = m_sound.playGenerated([sound](float* out, int maxFrames) {
            const qsizetype left = (sound->samples.size() - sound->position) / 2;
            const int frames = int(std::min<qsizetype>(left, maxFrames));
            std::memcpy(out, sound->samples.constData() + sound->position, sizeof(float) * frames * 2);
            sound->position += qsizetype(frames) * 2;
            return frames;
        });
    }
    onFrame();
}

void DesktopRecordedVideo::holdClock()
{
    if (m_frameListener) {
        m_scheduler.removeFrameListener(m_frameListener);
        m_frameListener = 0;
    }
    if (m_channel) {
        m_sound.stop(m_channel);
        m_channel = 0;
    }
}

qint64 DesktopRecordedVideo::positionMs() const
{
    if (m_state != State::Playing || !m_frameListener)
        return m_offsetMs;
    return m_offsetMs + (m_scheduler.nowMs() - m_startedAt);
}

void DesktopRecordedVideo::onFrame()
{
    const qint64 now = positionMs();
    QImage latest;
    while (m_nextVideo < m_videoTags.size() && m_videoTags.at(m_nextVideo).timestampMs <= now) {
        QImage picture;
        if (m_decoder.decode(m_videoTags.at(m_nextVideo).payload, &picture) && !picture.isNull())
            latest = picture;
        ++m_nextVideo;
    }
    if (!latest.isNull()) {
        m_frame = latest;
        frameChanged();
    }
    if (now >= m_lengthMs && m_nextVideo >= m_videoTags.size()) {
        holdClock();
        m_state = State::Idle;
        rewind();
        finished();
    }
}

void DesktopRecordedVideo::rewind()
{
    m_offsetMs = 0;
    m_nextVideo = 0;
    m_decoder.reset();
}

} // namespace platform
