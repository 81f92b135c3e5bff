#include "FlvVideoDecoder.h"
#include "CodecBuffers.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

constexpr int kSorensonCodecId = 2;
constexpr int kAvcCodecId = 7;
constexpr int kInfoFrame = 5;
constexpr int kMaxSide = 4096;
constexpr int kConverterSlackBytes = 256;

enum AvcPacketType { AvcSequenceHeader = 0, AvcNalu = 1, AvcEndOfSequence = 2 };

} // namespace

FlvVideoDecoder::FlvVideoDecoder()
{
    // Damaged input from the network is common and reported through error(); the library
    // would otherwise write a line to stderr for every bad payload.
    av_log_set_level(AV_LOG_FATAL);
}

FlvVideoDecoder::~FlvVideoDecoder() { reset(); }

void FlvVideoDecoder::reset()
{
    CodecBuffers::release(&m_ctx, &m_frame, &m_packet);
    sws_freeContext(m_sws);
    m_sws = nullptr;
    m_codecId = -1;
}

bool FlvVideoDecoder::fail(const QString& why)
{
    m_error = why;
    return false;
}

bool FlvVideoDecoder::openCodec(int codecId, const QByteArray& extradata)
{
    reset();
    const AVCodec* codec = avcodec_find_decoder(codecId == kAvcCodecId ? AV_CODEC_ID_H264 : AV_CODEC_ID_FLV1);
    if (!codec)
        return fail(QStringLiteral("no decoder for video codec %1").arg(codecId));
    if (!CodecBuffers::allocate(codec, &m_ctx, &m_frame, &m_packet)) {
        reset();
        return fail(QStringLiteral("out of memory"));
    }
    if (!CodecBuffers::setExtradata(m_ctx, extradata)) {
        reset();
        return fail(QStringLiteral("out of memory"));
    }
    // Frame threads would hold pictures back; a live picture must show as soon as it arrives.
    m_ctx->thread_count = 1;
    m_ctx->flags |= AV_CODEC_FLAG_LOW_DELAY;
    if (avcodec_open2(m_ctx, codec, nullptr) < 0) {
        reset();
        return fail(QStringLiteral("cannot open the decoder for video codec %1").arg(codecId));
    }
    m_codecId = codecId;
    return true;
}

bool FlvVideoDecoder::decode(const QByteArray& payload, QImage* picture)
{
    if (picture)
        *picture = QImage();
    m_error.clear();
    if (payload.isEmpty())
        return fail(QStringLiteral("empty video payload"));

    const auto header = quint8(payload[0]);
    const int frameType = header >> 4;
    const int codecId = header & 0x0f;
    if (frameType < 1 || frameType > kInfoFrame)
        return fail(QStringLiteral("bad video frame type %1").arg(frameType));
    if (codecId != kSorensonCodecId && codecId != kAvcCodecId)
        return fail(QStringLiteral("unsupported video codec %1").arg(codecId));
    // An information or command frame carries no picture.
    if (frameType == kInfoFrame)
        return true;

    if (codecId == kSorensonCodecId) {
        if (payload.size() < 2)
            return fail(QStringLiteral("truncated video payload"));
        if (m_codecId != kSorensonCodecId && !openCodec(kSorensonCodecId, {}))
            return false;
        return feed(payload.constData() + 1, int(payload.size() - 1), 0, picture);
    }

    if (payload.size() < 5)
        return fail(QStringLiteral("truncated video payload"));
    const int packetType = quint8(payload[1]);
    // The composition offset is a signed 24-bit value.
    qint32 composition = (quint8(payload[2]) << 16) | (quint8(payload[3]) << 8) | quint8(payload[4]);
    if (composition & 0x800000)
        composition -= 0x1000000;
    switch (packetType) {
    case AvcSequenceHeader:
        // The decoder configuration record: version 1 and at least its fixed fields.
        if (payload.size() < 5 + 7 || quint8(payload[5]) != 1)
            return fail(QStringLiteral("bad video sequence header"));
        return openCodec(kAvcCodecId, payload.mid(5));
    case AvcNalu:
        if (m_codecId != kAvcCodecId)
            return fail(QStringLiteral("video data before its sequence header"));
        if (payload.size() == 5)
            return true;
        return feed(payload.constData() + 5, int(payload.size() - 5), composition, picture);
    case AvcEndOfSequence:
        return true;
    default:
        return fail(QStringLiteral("bad video packet type %1").arg(packetType));
    }
}

bool FlvVideoDecoder::feed(const char* data, int size, qint64 compositionMs, QImage* picture)
{
    // The codec reads a little past the end of its input.
    if (av_new_packet(m_packet, size) < 0)
        return fail(QStringLiteral("out of memory"));
    std::memcpy(m_packet->data, data, size);
    m_packet->pts = compositionMs;
    const int sent = avcodec_send_packet(m_ctx, m_packet);
    av_packet_unref(m_packet);
    if (sent < 0)
        return fail(QStringLiteral("undecodable video payload"));

    bool gotError = false;
    for (;;) {
        const int rc = avcodec_receive_frame(m_ctx, m_frame);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
            break;
        if (rc < 0) {
            gotError = true;
            break;
        }
        const int w = m_frame->width;
        const int h = m_frame->height;
        if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || m_frame->format < 0) {
            av_frame_unref(m_frame);
            return fail(QStringLiteral("bad picture size"));
        }
        m_sws = sws_getCachedContext(m_sws, w, h, AVPixelFormat(m_frame->format), w, h, AV_PIX_FMT_RGB32,
                                     SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!m_sws) {
            av_frame_unref(m_frame);
            return fail(QStringLiteral("cannot convert the picture"));
        }
        // The converter writes whole blocks of pixels and runs past the end of a line that is
        // not a whole number of them (a width of 360, say): the lines are padded to 64 bytes and
        // the memory has room beyond the last one.
        const qsizetype lineBytes = (qsizetype(w) * 4 + 63) & ~qsizetype(63);
        auto* memory = static_cast<uchar*>(std::malloc(size_t(lineBytes * h + kConverterSlackBytes)));
        if (!memory) {
            av_frame_unref(m_frame);
            return fail(QStringLiteral("out of memory"));
        }
        QImage image(memory, w, h, lineBytes, QImage::Format_RGB32, [](void* p) { std::free(p); }, memory);
        uint8_t* dst[4] = {memory, nullptr, nullptr, nullptr};
        const int dstStride[4] = {int(image.bytesPerLine()), 0, 0, 0};
        sws_scale(m_sws, m_frame->data, m_frame->linesize, 0, h, dst, dstStride);
        av_frame_unref(m_frame);
        // Only the latest picture matters to a display.
        if (picture)
            *picture = std::move(image);
    }
    if (gotError && (!picture || picture->isNull()))
        return fail(QStringLiteral("undecodable video payload"));
    return true;
}

} // namespace platform
