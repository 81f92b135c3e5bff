/*
 * Allocates and frees an FFmpeg context, frame and packet as one set, and attaches set-up bytes to
 * a context. The caller owns all three after a successful allocate() and gives them back through
 * release().
 */
#include "CodecBuffers.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <cstring>

namespace platform {

bool CodecBuffers::allocate(const AVCodec* codec, AVCodecContext** ctx, AVFrame** frame, AVPacket** packet)
{
    *ctx = avcodec_alloc_context3(codec);
    *frame = av_frame_alloc();
    *packet = av_packet_alloc();
    if (*ctx && *frame && *packet)
        return true;
    // The FFmpeg free functions accept null pointers and reset what they free, so a partly filled
    // set can be released.
    release(ctx, frame, packet);
    return false;
}

void CodecBuffers::release(AVCodecContext** ctx, AVFrame** frame, AVPacket** packet)
{
    avcodec_free_context(ctx);
    av_frame_free(frame);
    av_packet_free(packet);
}

bool CodecBuffers::setExtradata(AVCodecContext* ctx, const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return true;
    // FFmpeg's allocator is required because the context takes ownership and frees the block
    // itself; the zeroing covers the padding.
    ctx->extradata = static_cast<uint8_t*>(av_mallocz(bytes.size() + AV_INPUT_BUFFER_PADDING_SIZE));
    if (!ctx->extradata)
        return false;
    std::memcpy(ctx->extradata, bytes.constData(), bytes.size());
    ctx->extradata_size = int(bytes.size());
    return true;
}

} // namespace platform
