/*
 * Decodes one FLV audio payload at a time to stereo float samples. decode() reads the header byte,
 * works out codec, rate and channels, and has openCodec() open a decoder when they differ from
 * m_format; feed() then hands the bytes to FFmpeg and resamples what comes out. Decoder and
 * resampler live on between payloads, so payloads must come in stream order. AAC is not opened on
 * demand: its sequence header must come first, as it carries the decoder's setup.
 */
#include "FlvAudioDecoder.h"
#include "CodecBuffers.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <cstring>

namespace platform {

namespace {

enum SoundFormat {
    Mp3 = 2,
    Nelly16k = 4,
    Nelly8k = 5,
    Nelly = 6,
    Aac = 10,
    Speex = 11,
    Mp38k = 14,
};

// Indexed by the header's two rate bits. 8,000 and 16,000 Hz are not among them, so Mp38k, Nelly8k
// and Nelly16k tell the rate by the format itself.
constexpr int kRates[4] = {5512, 11025, 22050, 44100};

} // namespace

FlvAudioDecoder::FlvAudioDecoder()
{
    // Damaged input from the network is common and reported through error(); the library
    // would otherwise write a line to stderr for every bad payload.
    av_log_set_level(AV_LOG_FATAL);
}

FlvAudioDecoder::~FlvAudioDecoder() { reset(); }

// Leaves m_error alone. With m_format back at codec id -1 no payload matches it, so the next one
// opens a decoder afresh, and AAC data waits for a new sequence header.
void FlvAudioDecoder::reset()
{
    CodecBuffers::release(&m_ctx, &m_frame, &m_packet);
    swr_free(&m_swr);
    m_format = {};
    m_swrFormat = -1;
    m_swrRate = 0;
    m_swrChannels = 0;
}

bool FlvAudioDecoder::fail(const QString& why)
{
    m_error = why;
    return false;
}

// m_format is set only at the end, so after a failed opening the next payload tries again.
// `format` must not refer to m_format, which reset() clears before it is read.
bool FlvAudioDecoder::openCodec(const Format& format, const QByteArray& extradata)
{
    reset();
    // FFmpeg's own Speex decoder takes only the first frame of a payload, and senders put
    // several frames into one; the library's decoder takes them all.
    const AVCodec* codec = format.codecId == AV_CODEC_ID_SPEEX ? avcodec_find_decoder_by_name("libspeex") : nullptr;
    if (!codec)
        codec = avcodec_find_decoder(AVCodecID(format.codecId));
    if (!codec)
        return fail(QStringLiteral("no audio decoder"));
    if (!CodecBuffers::allocate(codec, &m_ctx, &m_frame, &m_packet)) {
        reset();
        return fail(QStringLiteral("out of memory"));
    }
    m_ctx->sample_rate = format.rate;
    av_channel_layout_default(&m_ctx->ch_layout, format.channels);
    if (!CodecBuffers::setExtradata(m_ctx, extradata)) {
        reset();
        return fail(QStringLiteral("out of memory"));
    }
    if (avcodec_open2(m_ctx, codec, nullptr) < 0) {
        reset();
        return fail(QStringLiteral("cannot open the audio decoder"));
    }
    m_format = format;
    return true;
}

bool FlvAudioDecoder::decode(const QByteArray& payload, QVector<float>* samples)
{
    m_error.clear();
    if (payload.isEmpty())
        return fail(QStringLiteral("empty audio payload"));
    // Example: 0x2F gives format 2 (MP3), rate bits 3 (44,100 Hz) and channel bit 1 (stereo).
    const auto header = quint8(payload[0]);
    const int soundFormat = header >> 4;
    const int rate = kRates[(header >> 2) & 3];
    const int channels = (header & 1) ? 2 : 1;

    Format format;
    int offset = 1;
    switch (soundFormat) {
    case Mp3: format = {AV_CODEC_ID_MP3, rate, channels}; break;
    case Mp38k: format = {AV_CODEC_ID_MP3, 8000, channels}; break;
    case Nelly16k: format = {AV_CODEC_ID_NELLYMOSER, 16000, 1}; break;
    case Nelly8k: format = {AV_CODEC_ID_NELLYMOSER, 8000, 1}; break;
    case Nelly: format = {AV_CODEC_ID_NELLYMOSER, rate, channels}; break;
    case Speex: format = {AV_CODEC_ID_SPEEX, 16000, 1}; break;
    case Aac: {
        if (payload.size() < 2)
            return fail(QStringLiteral("truncated audio payload"));
        const int packetType = quint8(payload[1]);
        if (packetType == 0) {
            // The AudioSpecificConfig gives the real rate and channels; the header's are fixed.
            if (payload.size() < 4)
                return fail(QStringLiteral("bad audio sequence header"));
            return openCodec({AV_CODEC_ID_AAC, 44100, 2}, payload.mid(2));
        }
        if (packetType != 1)
            return fail(QStringLiteral("bad audio packet type %1").arg(packetType));
        if (m_format.codecId != AV_CODEC_ID_AAC)
            return fail(QStringLiteral("audio data before its sequence header"));
        // Taking over m_format makes the comparison below equal, so data packets never reopen the
        // decoder with empty extradata.
        format = m_format;
        offset = 2;
        break;
    }
    default:
        return fail(QStringLiteral("unsupported audio codec %1").arg(soundFormat));
    }
    if (payload.size() <= offset)
        return fail(QStringLiteral("truncated audio payload"));
    if (!(format == m_format) && !openCodec(format, {}))
        return false;
    return feed(payload.constData() + offset, int(payload.size() - offset), samples);
}

bool FlvAudioDecoder::feed(const char* data, int size, QVector<float>* samples)
{
    // The bytes are copied because FFmpeg's decoders may read past the end of their input, and
    // av_new_packet() adds the padding for that.
    if (av_new_packet(m_packet, size) < 0)
        return fail(QStringLiteral("out of memory"));
    std::memcpy(m_packet->data, data, size);
    const int sent = avcodec_send_packet(m_ctx, m_packet);
    av_packet_unref(m_packet);
    if (sent < 0)
        return fail(QStringLiteral("undecodable audio payload"));

    bool decodedAny = false;
    bool gotError = false;
    // One payload can give several frames or none yet; EAGAIN means the decoder wants more input
    // and is no failure.
    for (;;) {
        const int rc = avcodec_receive_frame(m_ctx, m_frame);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
            break;
        if (rc < 0) {
            gotError = true;
            break;
        }
        const int channels = m_frame->ch_layout.nb_channels;
        if (channels < 1 || channels > 8 || m_frame->sample_rate <= 0 || m_frame->nb_samples <= 0) {
            av_frame_unref(m_frame);
            continue;
        }
        // Set up from the decoded frame, not from the header, since the two can differ, as with
        // AAC. A change in mid-stream drops what the old resampler still held.
        if (!m_swr || m_swrFormat != m_frame->format || m_swrRate != m_frame->sample_rate || m_swrChannels != channels) {
            swr_free(&m_swr);
            AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
            AVChannelLayout in;
            av_channel_layout_default(&in, channels);
            const bool ok = swr_alloc_set_opts2(&m_swr, &stereo, AV_SAMPLE_FMT_FLT, kOutputRate, &in,
                                                AVSampleFormat(m_frame->format), m_frame->sample_rate, 0, nullptr)
                                >= 0
                            && swr_init(m_swr) >= 0;
            av_channel_layout_uninit(&in);
            if (!ok) {
                swr_free(&m_swr);
                av_frame_unref(m_frame);
                return fail(QStringLiteral("cannot resample the sound"));
            }
            m_swrFormat = m_frame->format;
            m_swrRate = m_frame->sample_rate;
            m_swrChannels = channels;
        }
        // An upper bound: 1,024 samples at 22,050 Hz need room for some 2,048 pairs or more. The
        // vector grows by room * 2 floats, then shrinks to what was made; a negative result counts
        // as 0 and restores the old length.
        const int room = swr_get_out_samples(m_swr, m_frame->nb_samples);
        if (room > 0 && samples) {
            const qsizetype start = samples->size();
            samples->resize(start + qsizetype(room) * kOutputChannels);
            uint8_t* out[1] = {reinterpret_cast<uint8_t*>(samples->data() + start)};
            const int made = swr_convert(m_swr, out, room, const_cast<const uint8_t**>(m_frame->extended_data),
                                         m_frame->nb_samples);
            samples->resize(start + qsizetype(std::max(made, 0)) * kOutputChannels);
        }
        decodedAny = true;
        av_frame_unref(m_frame);
    }
    // An error after a good frame still counts as success, so sound already appended is not
    // reported as refused.
    if (gotError && !decodedAny)
        return fail(QStringLiteral("undecodable audio payload"));
    return true;
}

} // namespace platform
