/*
 * Turns pictures into FLV video payloads through libavcodec. open() must succeed first; without it
 * encode() and flush() return nothing. A picture is either converted into m_frame or, when its
 * planes already have the coded size, lent to the codec through m_borrowed. Both ways end in
 * send(), which numbers the picture in frames and notes its time in m_pending, and then in
 * drain(), which collects the finished packets and gives them their times back.
 */
#include "FlvVideoEncoder.h"
#include "CodecBuffers.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform {

namespace {

constexpr quint8 kSorensonCodecId = 2;
constexpr quint8 kKeyFrame = 1;
constexpr quint8 kInterFrame = 2;

// NV12's interleaved chroma pairs into two planes, sixteen pairs at a time where the machine can.
void splitPairs(const uint8_t* pairs, uint8_t* u, uint8_t* v, int count)
{
    int x = 0;
#ifdef __SSE2__
    // Each 16-bit lane holds one pair, the first byte low and the second high. Masking or shifting
    // leaves values up to 255, so the saturating pack changes none of them.
    const __m128i low = _mm_set1_epi16(0x00ff);
    for (; x + 16 <= count; x += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs + 2 * x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs + 2 * x + 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(u + x),
                         _mm_packus_epi16(_mm_and_si128(a, low), _mm_and_si128(b, low)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(v + x), _mm_packus_epi16(_mm_srli_epi16(a, 8), _mm_srli_epi16(b, 8)));
    }
#endif
    // Takes what the wide loop leaves: of 180 pairs it handles 176 in eleven rounds, and the last
    // 4 are done here. Without SSE2 this loop does them all.
    for (; x < count; ++x) {
        u[x] = pairs[2 * x];
        v[x] = pairs[2 * x + 1];
    }
}

QString avError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

} // namespace

FlvVideoEncoder::FlvVideoEncoder() = default;

FlvVideoEncoder::~FlvVideoEncoder() { close(); }

qint64 FlvVideoEncoder::bitRateFor(const Settings& s)
{
    // A bandwidth above zero overrides the quality. It counts bytes, so 16384 becomes 131072 bits
    // a second.
    if (s.bandwidth > 0)
        return qint64(s.bandwidth) * 8;
    // Bits per pixel grow steeply at the top of the scale: 75 gives about 0.16, 95 about 0.29,
    // which at 640 by 480 and 12 frames a second is 0.6 to 1.1 Mbit/s.
    const double q = std::clamp(s.quality, 0, 100) / 100.0;
    const double bitsPerPixel = 0.03 + 0.3 * q * q * q;
    const double pixelsPerSecond = double(s.width) * s.height * std::max(s.fps, 1.0);
    // Small or slow pictures would come out near nothing, so the rate has a floor: 160 by 120 at
    // one frame a second and quality 0 works out at 576 bits, and 32000 is used.
    return std::max<qint64>(32000, std::llround(pixelsPerSecond * bitsPerPixel));
}

void FlvVideoEncoder::close()
{
    CodecBuffers::release(&m_ctx, &m_frame, &m_packet);
    av_frame_free(&m_borrowed);
    sws_freeContext(m_sws);
    m_sws = nullptr;
    // -1 means no picture yet: the next one sets the zero of the time line and gets pts 0.
    m_firstMs = -1;
    m_lastPts = -1;
    m_pending.clear();
}

bool FlvVideoEncoder::open(const Settings& settings)
{
    // close() does not touch m_settings, which matters because flush() passes that same object in
    // as the argument.
    close();
    m_error.clear();
    m_settings = settings;
    // 4:2:0 needs even sizes; the bitstream carries at most 16 bits per side.
    m_settings.width = settings.width & ~1;
    m_settings.height = settings.height & ~1;
    // The limits apply to the rounded size, so 17 passes as 16 and 4097 as 4096, while 15 becomes
    // 14 and is refused.
    if (m_settings.width < 16 || m_settings.height < 16 || m_settings.width > 4096 || m_settings.height > 4096) {
        m_error = QStringLiteral("unsupported picture size %1x%2").arg(settings.width).arg(settings.height);
        return false;
    }
    // Written as a negated range so that a NaN rate, for which both comparisons are false, is
    // refused too.
    if (!(settings.fps > 0 && settings.fps <= 120)) {
        m_error = QStringLiteral("unsupported frame rate");
        return false;
    }

    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_FLV1);
    if (!codec) {
        m_error = QStringLiteral("no Sorenson H.263 encoder");
        return false;
    }
    if (!CodecBuffers::allocate(codec, &m_ctx, &m_frame, &m_packet)) {
        m_error = QStringLiteral("out of memory");
        close();
        return false;
    }

    const AVRational frameTime = av_d2q(1.0 / settings.fps, 1001000);
    const qint64 bitRate = bitRateFor(m_settings);
    m_ctx->width = m_settings.width;
    m_ctx->height = m_settings.height;
    m_ctx->pix_fmt = AV_PIX_FMT_YUV420P;
    // The rate control reads the frame rate from the time base, so pts count frames.
    m_ctx->time_base = frameTime;
    m_ctx->framerate = av_inv_q(frameTime);
    m_ctx->bit_rate = bitRate;
    // The peak is the rate itself, over half a second of buffer: a key picture may still be
    // large, and the rate comes out within a few percent (a looser peak or a longer buffer
    // let it overshoot by a fifth).
    m_ctx->rc_max_rate = bitRate + bitRate / 100; // equal to the rate, the codec asks for constant rate
    m_ctx->rc_min_rate = 0;
    m_ctx->rc_buffer_size = int(std::min<qint64>(bitRate / 2, INT32_MAX));
    m_ctx->rc_initial_buffer_occupancy = m_ctx->rc_buffer_size * 3 / 4;
    // The key picture interval in frames: 12 frames a second and 2000 ms give 24. The lower bound
    // of 1 makes every picture a key picture.
    m_ctx->gop_size = std::max(1, int(std::lround(settings.fps * std::max(settings.keyframeIntervalMs, 1) / 1000.0)));
    m_ctx->max_b_frames = 0;
    m_ctx->qmin = 2;
    m_ctx->qmax = 31;
    m_ctx->thread_count = 1;

    const int rc = avcodec_open2(m_ctx, codec, nullptr);
    if (rc < 0) {
        m_error = QStringLiteral("cannot open the video encoder: ") + avError(rc);
        close();
        return false;
    }

    m_borrowed = av_frame_alloc();
    if (!m_borrowed) {
        m_error = QStringLiteral("out of memory");
        close();
        return false;
    }
    // m_frame gets buffers of its own, which scale() and the chroma split in borrow() write into
    // for later pictures.
    m_frame->format = m_ctx->pix_fmt;
    m_frame->width = m_ctx->width;
    m_frame->height = m_ctx->height;
    if (av_frame_get_buffer(m_frame, 0) < 0) {
        m_error = QStringLiteral("out of memory");
        close();
        return false;
    }
    return true;
}

QList<FlvPacket> FlvVideoEncoder::encode(const QImage& picture, qint64 timestampMs)
{
    if (!m_ctx || picture.isNull())
        return {};

    // These two formats share one memory layout, which is what AV_PIX_FMT_RGB32 names, so their
    // pixels are read in place; others are converted first.
    QImage source = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
                        ? picture
                        : picture.convertToFormat(QImage::Format_RGB32);
    const uint8_t* data[4] = {source.constBits(), nullptr, nullptr, nullptr};
    const int stride[4] = {int(source.bytesPerLine()), 0, 0, 0};
    if (!scale(data, stride, AV_PIX_FMT_RGB32, source.width(), source.height()))
        return {};
    return send(m_frame, timestampMs);
}

QList<FlvPacket> FlvVideoEncoder::encode(const VideoPlanes& picture, qint64 timestampMs)
{
    if (!m_ctx || picture.isNull())
        return {};
    // The codec's size is the rounded one: opened at 641 by 480 it is 640 by 480, so a 641 wide
    // picture goes through scale() instead.
    if (picture.size == QSize(m_ctx->width, m_ctx->height)) {
        if (!borrow(picture))
            return {};
        QList<FlvPacket> out = send(m_borrowed, timestampMs);
        // The camera's memory is held no longer than the codec holds it.
        av_frame_unref(m_borrowed);
        return out;
    }
    const uint8_t* data[4] = {picture.data[0], picture.data[1], picture.data[2], nullptr};
    const int stride[4] = {picture.stride[0], picture.stride[1], picture.stride[2], 0};
    const AVPixelFormat format = picture.layout == VideoPlanes::Layout::Nv12 ? AV_PIX_FMT_NV12 : AV_PIX_FMT_YUV420P;
    if (!scale(data, stride, format, picture.size.width(), picture.size.height()))
        return {};
    return send(m_frame, timestampMs);
}

bool FlvVideoEncoder::scale(const uint8_t* const data[], const int stride[], int pixelFormat, int width, int height)
{
    // The context is reused while size and format stay the same and replaced when they change, so
    // the source may change size in mid-stream while the coded size stays.
    m_sws = sws_getCachedContext(m_sws, width, height, AVPixelFormat(pixelFormat), m_ctx->width, m_ctx->height,
                                 AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    // The codec may still hold a reference to the previous picture's buffers. Making the frame
    // writable then moves it to new ones instead of drawing over that picture.
    if (!m_sws || av_frame_make_writable(m_frame) < 0) {
        m_error = QStringLiteral("cannot convert the picture");
        return false;
    }
    sws_scale(m_sws, data, stride, 0, height, m_frame->data, m_frame->linesize);
    return true;
}

// The planes at the codec's size go to it where they are, each plane holding the camera's memory
// until the codec lets it go; only NV12's interleaved chroma is split into planes of our own.
bool FlvVideoEncoder::borrow(const VideoPlanes& picture)
{
    av_frame_unref(m_borrowed);
    const bool nv12 = picture.layout == VideoPlanes::Layout::Nv12;
    // This must come before the loop takes references to m_frame. Done after them, the frame would
    // count as shared and move to new buffers, leaving m_borrowed pointing at the old ones.
    if (nv12 && av_frame_make_writable(m_frame) < 0) {
        m_error = QStringLiteral("out of memory");
        return false;
    }
    m_borrowed->format = AV_PIX_FMT_YUV420P;
    m_borrowed->width = m_ctx->width;
    m_borrowed->height = m_ctx->height;
    const int chromaWidth = (m_ctx->width + 1) / 2, chromaHeight = (m_ctx->height + 1) / 2;
    for (int p = 0; p < 3; ++p) {
        if (nv12 && p > 0) {
            m_borrowed->data[p] = m_frame->data[p];
            m_borrowed->linesize[p] = m_frame->linesize[p];
            m_borrowed->buf[p] = av_buffer_ref(m_frame->buf[0]);
        } else {
            // A heap copy of the shared pointer keeps the camera's memory alive. The buffer's free
            // callback deletes it when the last reference goes, and the read-only flag marks the
            // plane as not writable despite the cast.
            auto* keeper = new std::shared_ptr<const void>(picture.keeper);
            const int rows = p == 0 ? m_ctx->height : chromaHeight;
            m_borrowed->data[p] = const_cast<uint8_t*>(picture.data[p]);
            m_borrowed->linesize[p] = picture.stride[p];
            m_borrowed->buf[p] = av_buffer_create(
                m_borrowed->data[p], size_t(picture.stride[p]) * rows,
                [](void* held, uint8_t*) { delete static_cast<std::shared_ptr<const void>*>(held); }, keeper,
                AV_BUFFER_FLAG_READONLY);
            // When the buffer cannot be created its callback never runs, so the copy is deleted
            // here. The unref below then releases the planes already set up.
            if (!m_borrowed->buf[p])
                delete keeper;
        }
        if (!m_borrowed->buf[p]) {
            av_frame_unref(m_borrowed);
            m_error = QStringLiteral("out of memory");
            return false;
        }
    }
    if (nv12) {
        for (int y = 0; y < chromaHeight; ++y)
            splitPairs(picture.data[1] + qsizetype(y) * picture.stride[1],
                       m_frame->data[1] + qsizetype(y) * m_frame->linesize[1],
                       m_frame->data[2] + qsizetype(y) * m_frame->linesize[2], chromaWidth);
    }
    return true;
}

QList<FlvPacket> FlvVideoEncoder::send(AVFrame* frame, qint64 timestampMs)
{
    if (m_firstMs < 0)
        m_firstMs = timestampMs;
    // Milliseconds since the first picture become a frame count: at 12 frames a second, 250 ms
    // gives 3.
    const double frames = double(timestampMs - m_firstMs) * m_ctx->time_base.den / (1000.0 * m_ctx->time_base.num);
    // The codec needs rising numbers, so a second picture at 260 ms, which also rounds to 3, is
    // moved up to 4.
    const qint64 pts = std::max(m_lastPts + 1, qint64(std::llround(frames)));
    m_lastPts = pts;
    frame->pts = pts;
    m_pending.append({pts, timestampMs});

    const int rc = avcodec_send_frame(m_ctx, frame);
    if (rc < 0) {
        // A refused picture yields no packet, so its entry must not stay to be matched with a
        // later one.
        m_pending.removeLast();
        m_error = QStringLiteral("encoding failed: ") + avError(rc);
        return {};
    }
    return drain();
}

QList<FlvPacket> FlvVideoEncoder::flush()
{
    if (!m_ctx)
        return {};
    // A null frame tells the codec that the input has ended, so it hands out whatever it still
    // holds.
    avcodec_send_frame(m_ctx, nullptr);
    // Collected before open(), which closes the codec first and clears m_pending.
    QList<FlvPacket> out = drain();
    // The codec cannot take frames after the end; open again for the next run.
    open(m_settings);
    return out;
}

QList<FlvPacket> FlvVideoEncoder::drain()
{
    QList<FlvPacket> out;
    // Stops at the first result other than success, whether the codec wants more input, has ended
    // or has failed. One picture may therefore give no packet.
    while (avcodec_receive_packet(m_ctx, m_packet) == 0) {
        FlvPacket packet;
        packet.keyframe = (m_packet->flags & AV_PKT_FLAG_KEY) != 0;
        packet.timestampMs = m_pending.isEmpty() ? 0 : m_pending.first().second;
        // Entries up to the packet's pts are used up and the last of them gives the time. With 3
        // and 4 waiting, a packet at 4 takes the time of 4, and a skipped picture leaves no entry
        // behind.
        while (!m_pending.isEmpty() && m_pending.first().first <= m_packet->pts) {
            packet.timestampMs = m_pending.first().second;
            m_pending.removeFirst();
        }
        packet.payload.reserve(m_packet->size + 1);
        // Frame type in the high four bits, codec in the low four: 0x12 for a key picture and 0x22
        // for an inter picture, the layout FlvVideoDecoder::decode() takes apart.
        packet.payload.append(char(((packet.keyframe ? kKeyFrame : kInterFrame) << 4) | kSorensonCodecId));
        packet.payload.append(reinterpret_cast<const char*>(m_packet->data), m_packet->size);
        out.append(std::move(packet));
        av_packet_unref(m_packet);
    }
    return out;
}

} // namespace platform
