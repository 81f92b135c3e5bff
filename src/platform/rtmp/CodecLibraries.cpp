// FFmpeg's libraries are loaded when a codec is first looked up (or CodecLibraries::load() is
// called), not when the process starts.
// libavcodec alone brings about a hundred shared libraries with it, and loading them costs every
// start of the application tens of milliseconds, although a start that never reaches a stream
// codes nothing. So the build does not link them: these definitions of the entry points we use
// find the real ones with dlopen on first use.
//
// A codec lookup answers "no codec" when the libraries cannot be loaded, which every codec's
// opening reports already; the other entry points are reached only with a codec in hand, so a
// missing one there is a broken installation and ends the process with its name. A new call
// into FFmpeg needs its line here; the link fails until it has one.
#include "CodecLibraries.h"
#include <dlfcn.h>
#include <cstdio>
#include <cstdlib>

// Hidden, so that the libraries, once loaded, never bind their calls to each other to these.
#pragma GCC visibility push(hidden)
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libavutil/rational.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace {

enum Library { AvCodec, AvUtil, SwScale, SwResample, LibraryCount };

// The major versions we were built against: their interface is what the headers above describe.
constexpr const char* kSonames[LibraryCount] = {
    "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
    "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
    "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
    "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR),
};

constexpr int kNoLogLevel = -1000;
bool g_loaded = false;
int g_pendingLogLevel = kNoLogLevel;

struct Libraries {
    void* handles[LibraryCount] = {};
    bool complete = false;
};

Libraries load()
{
    Libraries libs;
    libs.complete = true;
    for (int i = 0; i < LibraryCount; ++i) {
        libs.handles[i] = dlopen(kSonames[i], RTLD_NOW | RTLD_LOCAL);
        libs.complete = libs.complete && libs.handles[i];
    }
    g_loaded = true;
    if (libs.complete && g_pendingLogLevel != kNoLogLevel) {
        if (auto* setLevel = reinterpret_cast<void (*)(int)>(dlsym(libs.handles[AvUtil], "av_log_set_level")))
            setLevel(g_pendingLogLevel);
    }
    return libs;
}

const Libraries& libraries()
{
    static const Libraries libs = load();
    return libs;
}

// Null when the library or the entry point is missing.
void* lookUp(Library which, const char* name)
{
    const Libraries& libs = libraries();
    return libs.complete ? dlsym(libs.handles[which], name) : nullptr;
}

void* required(Library which, const char* name)
{
    void* fn = lookUp(which, name);
    if (!fn) {
        std::fprintf(stderr, "tavrix: %s not found in %s\n", name, kSonames[which]);
        std::abort();
    }
    return fn;
}

} // namespace

#pragma GCC visibility pop

bool platform::CodecLibraries::load() { return libraries().complete; }

#pragma GCC visibility push(hidden)

#define TAVRIX_FORWARD(library, result, name, params, args)                                              \
    result name params                                                                                   \
    {                                                                                                    \
        static const auto real = reinterpret_cast<result(*) params>(required(library, #name));           \
        return real args;                                                                                \
    }

#define TAVRIX_LOOKUP(result, name, params, args)                                                        \
    result name params                                                                                   \
    {                                                                                                    \
        static const auto real = reinterpret_cast<result(*) params>(lookUp(AvCodec, #name));             \
        return real ? real args : nullptr;                                                               \
    }

extern "C" {

TAVRIX_LOOKUP(const AVCodec*, avcodec_find_decoder, (enum AVCodecID id), (id))
TAVRIX_LOOKUP(const AVCodec*, avcodec_find_decoder_by_name, (const char* name), (name))
TAVRIX_LOOKUP(const AVCodec*, avcodec_find_encoder, (enum AVCodecID id), (id))
TAVRIX_LOOKUP(const AVCodec*, avcodec_find_encoder_by_name, (const char* name), (name))

// A setting, made by decoders as they are built: it waits for the library rather than load it.
void av_log_set_level(int level)
{
    if (!g_loaded) {
        g_pendingLogLevel = level;
        return;
    }
    static const auto real = reinterpret_cast<void (*)(int)>(lookUp(AvUtil, "av_log_set_level"));
    if (real)
        real(level);
}

// Error texts are asked for on failure paths, also when the libraries are missing.
int av_strerror(int errnum, char* errbuf, size_t errbuf_size)
{
    static const auto real = reinterpret_cast<int (*)(int, char*, size_t)>(lookUp(AvUtil, "av_strerror"));
    if (real)
        return real(errnum, errbuf, errbuf_size);
    std::snprintf(errbuf, errbuf_size, "error %d (FFmpeg's libraries are not loaded)", errnum);
    return -1;
}

TAVRIX_FORWARD(AvCodec, AVCodecContext*, avcodec_alloc_context3, (const AVCodec* codec), (codec))
TAVRIX_FORWARD(AvCodec, void, avcodec_free_context, (AVCodecContext** avctx), (avctx))
TAVRIX_FORWARD(AvCodec, int, avcodec_open2, (AVCodecContext* avctx, const AVCodec* codec, AVDictionary** options),
               (avctx, codec, options))
TAVRIX_FORWARD(AvCodec, int, avcodec_receive_frame, (AVCodecContext* avctx, AVFrame* frame), (avctx, frame))
TAVRIX_FORWARD(AvCodec, int, avcodec_receive_packet, (AVCodecContext* avctx, AVPacket* avpkt), (avctx, avpkt))
TAVRIX_FORWARD(AvCodec, int, avcodec_send_frame, (AVCodecContext* avctx, const AVFrame* frame), (avctx, frame))
TAVRIX_FORWARD(AvCodec, int, avcodec_send_packet, (AVCodecContext* avctx, const AVPacket* avpkt), (avctx, avpkt))
TAVRIX_FORWARD(AvCodec, AVPacket*, av_packet_alloc, (void), ())
TAVRIX_FORWARD(AvCodec, void, av_packet_free, (AVPacket** pkt), (pkt))
TAVRIX_FORWARD(AvCodec, void, av_packet_unref, (AVPacket* pkt), (pkt))
TAVRIX_FORWARD(AvCodec, int, av_new_packet, (AVPacket* pkt, int size), (pkt, size))

TAVRIX_FORWARD(AvUtil, AVAudioFifo*, av_audio_fifo_alloc, (enum AVSampleFormat sample_fmt, int channels, int nb_samples),
               (sample_fmt, channels, nb_samples))
TAVRIX_FORWARD(AvUtil, void, av_audio_fifo_free, (AVAudioFifo* af), (af))
TAVRIX_FORWARD(AvUtil, int, av_audio_fifo_read, (AVAudioFifo* af, void** data, int nb_samples), (af, data, nb_samples))
TAVRIX_FORWARD(AvUtil, int, av_audio_fifo_size, (AVAudioFifo* af), (af))
TAVRIX_FORWARD(AvUtil, int, av_audio_fifo_write, (AVAudioFifo* af, void** data, int nb_samples), (af, data, nb_samples))
TAVRIX_FORWARD(AvUtil, int, av_channel_layout_copy, (AVChannelLayout* dst, const AVChannelLayout* src), (dst, src))
TAVRIX_FORWARD(AvUtil, void, av_channel_layout_default, (AVChannelLayout* ch_layout, int nb_channels),
               (ch_layout, nb_channels))
TAVRIX_FORWARD(AvUtil, void, av_channel_layout_uninit, (AVChannelLayout* channel_layout), (channel_layout))
TAVRIX_FORWARD(AvUtil, AVRational, av_d2q, (double d, int max), (d, max))
TAVRIX_FORWARD(AvUtil, void, av_dict_free, (AVDictionary** m), (m))
TAVRIX_FORWARD(AvUtil, int, av_dict_set_int, (AVDictionary** pm, const char* key, int64_t value, int flags),
               (pm, key, value, flags))
TAVRIX_FORWARD(AvUtil, AVBufferRef*, av_buffer_create,
               (uint8_t* data, size_t size, void (*free)(void* opaque, uint8_t* data), void* opaque, int flags),
               (data, size, free, opaque, flags))
TAVRIX_FORWARD(AvUtil, AVBufferRef*, av_buffer_ref, (const AVBufferRef* buf), (buf))
TAVRIX_FORWARD(AvUtil, AVFrame*, av_frame_alloc, (void), ())
TAVRIX_FORWARD(AvUtil, void, av_frame_free, (AVFrame** frame), (frame))
TAVRIX_FORWARD(AvUtil, int, av_frame_get_buffer, (AVFrame* frame, int align), (frame, align))
TAVRIX_FORWARD(AvUtil, int, av_frame_make_writable, (AVFrame* frame), (frame))
TAVRIX_FORWARD(AvUtil, void, av_frame_unref, (AVFrame* frame), (frame))
TAVRIX_FORWARD(AvUtil, int, av_get_bytes_per_sample, (enum AVSampleFormat sample_fmt), (sample_fmt))
TAVRIX_FORWARD(AvUtil, void*, av_mallocz, (size_t size), (size))
TAVRIX_FORWARD(AvUtil, int, av_samples_set_silence,
               (uint8_t** audio_data, int offset, int nb_samples, int nb_channels, enum AVSampleFormat sample_fmt),
               (audio_data, offset, nb_samples, nb_channels, sample_fmt))

TAVRIX_FORWARD(SwScale, void, sws_freeContext, (struct SwsContext* swsContext), (swsContext))
TAVRIX_FORWARD(SwScale, struct SwsContext*, sws_getCachedContext,
               (struct SwsContext* context, int srcW, int srcH, enum AVPixelFormat srcFormat, int dstW, int dstH,
                enum AVPixelFormat dstFormat, int flags, SwsFilter* srcFilter, SwsFilter* dstFilter, const double* param),
               (context, srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags, srcFilter, dstFilter, param))
TAVRIX_FORWARD(SwScale, int, sws_scale,
               (struct SwsContext* c, const uint8_t* const srcSlice[], const int srcStride[], int srcSliceY,
                int srcSliceH, uint8_t* const dst[], const int dstStride[]),
               (c, srcSlice, srcStride, srcSliceY, srcSliceH, dst, dstStride))

TAVRIX_FORWARD(SwResample, int, swr_alloc_set_opts2,
               (struct SwrContext** ps, AVChannelLayout* out_ch_layout, enum AVSampleFormat out_sample_fmt,
                int out_sample_rate, AVChannelLayout* in_ch_layout, enum AVSampleFormat in_sample_fmt,
                int in_sample_rate, int log_offset, void* log_ctx),
               (ps, out_ch_layout, out_sample_fmt, out_sample_rate, in_ch_layout, in_sample_fmt, in_sample_rate,
                log_offset, log_ctx))
TAVRIX_FORWARD(SwResample, int, swr_convert,
               (struct SwrContext* s, uint8_t** out, int out_count, const uint8_t** in, int in_count),
               (s, out, out_count, in, in_count))
TAVRIX_FORWARD(SwResample, void, swr_free, (struct SwrContext** s), (s))
TAVRIX_FORWARD(SwResample, int, swr_get_out_samples, (struct SwrContext* s, int in_samples), (s, in_samples))
TAVRIX_FORWARD(SwResample, int, swr_init, (struct SwrContext* s), (s))

} // extern "C"
#pragma GCC visibility pop
