/*
 * Plays an FLV video while it is still downloading. Slices from the web request pass through the
 * tag reader into a picture list and a sound list, and a frame listener then moves through both by
 * the scheduler's clock. On each frame, sound is decoded a little ahead into a buffer that the
 * sound output reads, and the pictures now due are decoded. The clock runs only while the listener
 * is registered; pausing keeps the position in m_offsetMs. Tags stay in memory until the source
 * changes or the download fails, so playing again needs no second request.
 */
#include "DesktopRecordedVideo.h"
#include <algorithm>
#include <cstring>

namespace platform {
namespace {
constexpr qint64 kFloatsPerSecond = qint64(FlvAudioDecoder::kOutputRate) * FlvAudioDecoder::kOutputChannels;
// Dividing before multiplying by the channels keeps the result on a whole frame. With a rate of
// 44,100 and two channels, 15 ms is 661 frames and 1,322 floats; the other order would give 1,323,
// the middle of a frame.
qint64 floatsAt(qint64 ms) { return ms * FlvAudioDecoder::kOutputRate / 1000 * FlvAudioDecoder::kOutputChannels; }
// Played sound is kept this long, for the sink's buffer that a pause drops.
constexpr qint64 kKeptFloats = 2 * kFloatsPerSecond;
constexpr int kSilentFrames = 1024;
}

DesktopRecordedVideo::DesktopRecordedVideo(IWebRequests& web, IScheduler& scheduler, ISoundOutput& sound)
    : m_web(web)
    , m_scheduler(scheduler)
    , m_sound(sound)
{
}

// The flag is cleared first, so web callbacks that still arrive leave this object alone. The frame
// listener captures this object as well and is removed by holdClock().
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
    clearMedia();
    m_frame = QImage();
    // Listeners are told last, when the old picture and media are gone.
    frameChanged();
}

void DesktopRecordedVideo::clearMedia()
{
    m_fetching = false;
    m_loaded = false;
    m_stream.reset();
    m_videoTags.clear();
    m_audioTags.clear();
    m_lastTagMs = 0;
    rewind();
}

void DesktopRecordedVideo::play()
{
    if (m_source.isEmpty() || m_state == State::Playing)
        return;
    m_state = State::Playing;
    // With tags in hand, playing resumes from m_offsetMs at once, even if the download is still
    // running.
    if (m_loaded || !m_videoTags.isEmpty() || !m_audioTags.isEmpty()) {
        startClock();
        return;
    }
    // Playback was paused or stopped before any tag came. The first request is still running, and
    // a second would feed the same reader twice.
    if (m_fetching)
        return; // the clock starts with the first tags
    WebRequest request;
    request.url = m_source;
    request.maxBytes = kVideoReplyCap;
    // The callbacks hold their own share of the flag, so they can read it after this object is
    // gone.
    auto alive = m_alive;
    request.onData = [this, alive](const QByteArray& slice) {
        if (*alive)
            arrived(slice);
    };
    m_fetching = true;
    m_fetch = m_web.send(
        request,
        [this, alive](const WebReply&) {
            if (*alive)
                fetched();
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
    // Read before the clock is held, since positionMs() needs the running clock. With an offset of
    // 2,000, a start at 10,000 and a time of 10,500, the new offset is 2,500.
    m_offsetMs = positionMs();
    holdClock();
    m_state = State::Paused;
}

// The tags stay and a running download goes on, so the next play() begins at 0 with what has
// arrived.
void DesktopRecordedVideo::stop()
{
    holdClock();
    m_state = State::Idle;
    rewind();
}

void DesktopRecordedVideo::arrived(const QByteArray& slice)
{
    QList<FlvTagReader::Tag> tags;
    if (!m_stream.feed(slice, &tags)) {
        m_web.abort(m_fetch);
        fetchFailed(QStringLiteral("Not a video file"));
        return;
    }
    for (auto& tag : tags) {
        // The maximum is kept because tags need not come in time order. Tags of other types count
        // here too, though they are then dropped.
        m_lastTagMs = std::max(m_lastTagMs, tag.timestampMs);
        if (tag.type == FlvTagReader::kVideo)
            m_videoTags.append(std::move(tag));
        else if (tag.type == FlvTagReader::kAudio)
            m_audioTags.append(std::move(tag));
    }
    // Later slices find the listener registered and do not start a second clock.
    if (m_state == State::Playing && !m_frameListener && (!m_videoTags.isEmpty() || !m_audioTags.isEmpty()))
        startClock();
}

void DesktopRecordedVideo::fetched()
{
    m_fetch = 0;
    m_fetching = false;
    if (!m_stream.sawHeader()) {
        fetchFailed(QStringLiteral("Not a video file"));
        return;
    }
    m_loaded = true;
    // The clock is not running yet if no picture or sound tag came. Started now, it runs to the
    // last timestamp and ends like any other video.
    if (m_state == State::Playing && !m_frameListener)
        startClock();
}

void DesktopRecordedVideo::fetchFailed(const QString& error)
{
    m_fetch = 0;
    holdClock();
    // State and media are reset before listeners hear of the failure, so one that calls play()
    // from there starts a new request.
    m_state = State::Idle;
    clearMedia();
    failed(error);
}

void DesktopRecordedVideo::startClock()
{
    m_startedAt = m_scheduler.nowMs();
    m_frameListener = m_scheduler.addFrameListener([this] { onFrame(); });
    // Sound is decoded before the read position is set, as the position is clamped to the samples
    // present.
    decodeSoundUntil(m_offsetMs + kSoundAheadMs);
    auto sound = m_audio;
    // Positions count from the start of the buffer, whose first float is number sound->first of
    // the track. At 44,100 Hz in stereo, 3,000 ms is float 264,600; with 88,200 already removed,
    // reading starts at 176,400.
    sound->position = qsizetype(std::clamp<qint64>(floatsAt(m_offsetMs) - sound->first, 0, sound->samples.size()));
    // While the download runs, sound may still come, so a channel is opened even with none in
    // hand. A fully loaded file without sound left gets no channel.
    const bool mayHaveSound = !m_loaded || sound->position < sound->samples.size() || m_nextAudio < m_audioTags.size();
    if (mayHaveSound) {
        // The generator holds the buffer itself, not this object, so it stays valid when rewind()
        // puts a new buffer in place. It counts in frames of two floats.
        m_channel = m_sound.playGenerated([sound](float* out, int maxFrames) {
            const qsizetype left = (sound->samples.size() - sound->position) / 2;
            if (left == 0) {
                if (sound->complete)
                    return 0;
                // Still on its way: silence rather than an end.
                const int frames = std::min(maxFrames, kSilentFrames);
                std::memset(out, 0, sizeof(float) * frames * 2);
                return frames;
            }
            const int frames = int(std::min<qsizetype>(left, maxFrames));
            std::memcpy(out, sound->samples.constData() + sound->position, sizeof(float) * frames * 2);
            sound->position += qsizetype(frames) * 2;
            return frames;
        });
    }
    // Shows a picture that is already due without waiting for the next frame.
    onFrame();
}

// Can be called in any state: the ids are zeroed, so a second call does nothing.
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

void DesktopRecordedVideo::decodeSoundUntil(qint64 ms)
{
    Sound& sound = *m_audio;
    while (m_nextAudio < m_audioTags.size() && m_audioTags.at(m_nextAudio).timestampMs <= ms) {
        const qsizetype before = sound.samples.size();
        m_audioDecoder.decode(m_audioTags.at(m_nextAudio).payload, &sound.samples); // a refused payload is left out
        m_decodedFloats += sound.samples.size() - before;
        ++m_nextAudio;
    }
    // Set only when no more tags can come; until then an empty buffer means silence, not the end.
    sound.complete = m_loaded && m_nextAudio >= m_audioTags.size();
    // Played sound goes, but for what a pause may have to give back.
    const qsizetype played = sound.position - qsizetype(kKeptFloats);
    // Trimming waits for a second of surplus, so the buffer is not shifted on each frame. At 2.5
    // seconds into the buffer nothing goes; at 3.1 seconds, 1.1 are removed and 2 stay behind the
    // position. first grows by what position loses, so their sum still gives the place in the
    // track.
    if (played > qsizetype(kFloatsPerSecond)) {
        sound.samples.remove(0, played);
        sound.first += played;
        sound.position -= played;
    }
}

bool DesktopRecordedVideo::atEnd(qint64 now) const
{
    // Decoded sound can outlast the last timestamp. With a last tag at 9,960 ms and sound up to
    // 10,020 ms, the end is at 10,020.
    const qint64 soundMs = m_decodedFloats * 1000 / kFloatsPerSecond;
    return m_loaded && m_nextVideo >= m_videoTags.size() && m_nextAudio >= m_audioTags.size()
        && now >= std::max(m_lastTagMs, soundMs);
}

void DesktopRecordedVideo::onFrame()
{
    const qint64 now = positionMs();
    decodeSoundUntil(now + kSoundAheadMs);
    QImage latest;
    // Due pictures all pass through the decoder in order, as a later one may build on those before
    // it, but only the last is shown. If the clock goes from 100 to 220 with tags at 120, 160 and
    // 200, three are decoded and one change is announced.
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
    if (atEnd(now)) {
        holdClock();
        m_state = State::Idle;
        // Rewinding comes before finished(), so a listener can call play() there to loop from the
        // start.
        rewind();
        finished();
    }
}

// Decoding begins again at the first tag, so both decoders drop their state. The buffer is
// replaced rather than emptied, as a generator may still hold the old one. m_frame is kept, so the
// last picture stays.
void DesktopRecordedVideo::rewind()
{
    m_offsetMs = 0;
    m_nextVideo = 0;
    m_decoder.reset();
    m_nextAudio = 0;
    m_audioDecoder.reset();
    m_decodedFloats = 0;
    m_audio = std::make_shared<Sound>();
}

} // namespace platform
