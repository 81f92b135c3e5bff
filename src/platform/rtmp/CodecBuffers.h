#pragma once
// What every FFmpeg codec we drive needs beside the codec itself: its context, one frame and
// one packet, made and freed together so that no path leaks one of the three.
#include <QByteArray>

struct AVCodec;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace platform {

struct CodecBuffers {
    // False, with all three freed, when memory runs out.
    static bool allocate(const AVCodec* codec, AVCodecContext** ctx, AVFrame** frame, AVPacket** packet);
    static void release(AVCodecContext** ctx, AVFrame** frame, AVPacket** packet);
    // The codec's out-of-band set-up (a sequence header), copied with the padding the library
    // reads past its end; false when memory runs out.
    static bool setExtradata(AVCodecContext* ctx, const QByteArray& bytes);
};

} // namespace platform
