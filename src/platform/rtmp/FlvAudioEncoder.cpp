/*
 * Turns microphone samples into FLV audio payloads. Samples pass through a resampler to the
 * codec's rate and format, gather in m_fifo, leave it in whole frames for the encoder, and come
 * out of drain() with a header byte in front and a timestamp. open() has to succeed before
 * encode() or flush() give anything, and it starts the timestamps at 0 again. flush() empties the
 * stages in turn and reopens with the same settings.
 */
#include "FlvAudioEncoder.h"
#include "CodecBuffers.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>

namespace platform {

namespace {

// Sound format (high nibble), rate, 16-bit samples, mono.
constexpr quint8 kSpeexHeader = (11 << 4) | (0 << 2) | (1 << 1);
// Formats 4 and 5 mean 16,000 and 8,000 Hz by themselves, so their rate bits stay 0.
constexpr quint8 kNelly16kHeader = (4 << 4) | (0 << 2) | (1 << 1);
constexpr quint8 kNelly8kHeader = (5 << 4) | (0 << 2) | (1 << 1);

// `hz` must come from nellyRateFor(): another value falls to the default and is marked as 44,100
// Hz. 11,025 gives 0x66: format 6, rate bits 1, 16-bit, mono.
quint8 nellyHeaderFor(int hz)
{
    switch (hz) {
    case 8000: return kNelly8kHeader;
    case 16000: return kNelly16kHeader;
    case 11025: return (6 << 4) | (1 << 2) | (1 << 1);
    case 22050: return (6 << 4) | (2 << 2) | (1 << 1);
    default: return (6 << 4) | (3 << 2) | (1 << 1);
    }
}

// The rates the Nellymoser coder takes: the microphone's, or the next one up.
int nellyRateFor(int inputHz)
{
    // The rising order matters, as the first rate not below the input wins: 5,512 gives 8,000.
    // Anything above 44,100 becomes 44,100.
    for (int hz : {8000, 11025, 16000, 22050, 44100})
        if (inputHz <= hz)
            return hz;
    return 44100;
}

} // namespace

FlvAudioEncoder::FlvAudioEncoder() = default;

FlvAudioEncoder::~FlvAudioEncoder() { close(); }

// 5, 11, 22 and 44 are short names for rates that are no whole kHz; others are multiplied, so 16
// gives 16,000. Zero and below fall back to 44,100.
int FlvAudioEncoder::hzForKHz(int kHz)
{
    switch (kHz) {
    case 5: return 5512;
    case 11: return 11025;
    case 22: return 22050;
    case 44: return 44100;
    default: return kHz > 0 ? kHz * 1000 : 44100;
    }
}

int FlvAudioEncoder::codecRate() const { return m_ctx ? m_ctx->sample_rate : 0; }

// m_settings and m_error must survive this: flush() reopens from m_settings, and open() sets its
// error before it closes.
void FlvAudioEncoder::close()
{
    CodecBuffers::release(&m_ctx, &m_frame, &m_packet);
    swr_free(&m_swr);
    if (m_fifo)
        av_audio_fifo_free(m_fifo);
    m_fifo = nullptr;
    m_samplesSent = 0;
    m_packetsOut = 0;
}

bool FlvAudioEncoder::open(const Settings& settings)
{
    close();
    m_error.clear();
    m_settings = settings;
    m_inputRate = hzForKHz(settings.rateKHz);
    if (m_inputRate < 4000 || m_inputRate > 192000) {
        m_error = QStringLiteral("unsupported sample rate");
        return false;
    }

    const bool speex = settings.codec == MicCodec::Speex;
    const AVCodec* codec = speex ? avcodec_find_encoder_by_name("libspeex") : avcodec_find_encoder(AV_CODEC_ID_NELLYMOSER);
    if (!codec) {
        m_error = speex ? QStringLiteral("no Speex encoder") : QStringLiteral("no Nellymoser encoder");
        return false;
    }
    if (!CodecBuffers::allocate(codec, &m_ctx, &m_frame, &m_packet)) {
        m_error = QStringLiteral("out of memory");
        close();
        return false;
    }
    const int codecHz = speex ? 16000 : nellyRateFor(m_inputRate);
    m_header = speex ? kSpeexHeader : nellyHeaderFor(codecHz);
    m_ctx->sample_rate = codecHz;
    m_ctx->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_FLT;
    m_ctx->time_base = AVRational{1, codecHz};
    av_channel_layout_default(&m_ctx->ch_layout, 1);
    AVDictionary* options = nullptr;
    if (speex) {
        av_dict_set_int(&options, "cbr_quality", std::clamp(settings.encodeQuality, 0, 10), 0);
        av_dict_set_int(&options, "frames_per_packet", std::clamp(settings.framesPerPacket, 1, 8), 0);
    }
    const int rc = avcodec_open2(m_ctx, codec, &options);
    av_dict_free(&options);
    if (rc < 0) {
        m_error = QStringLiteral("cannot open the audio encoder");
        close();
        return false;
    }

    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    if (swr_alloc_set_opts2(&m_swr, &m_ctx->ch_layout, m_ctx->sample_fmt, codecHz, &mono, AV_SAMPLE_FMT_FLT,
                            m_inputRate, 0, nullptr) < 0
        || swr_init(m_swr) < 0) {
        m_error = QStringLiteral("cannot resample the microphone");
        close();
        return false;
    }
    // The Speex coder gathers its frames into one payload itself.
    m_samplesPerPacket = m_ctx->frame_size * (speex ? std::clamp(settings.framesPerPacket, 1, 8) : 1);
    m_fifo = av_audio_fifo_alloc(m_ctx->sample_fmt, 1, std::max(m_ctx->frame_size, 1024) * 4);
    // frame_size is known only once the codec is open. encodeBuffered() and the timestamps count
    // in whole frames, so a codec without a fixed frame size is refused.
    if (!m_fifo || m_ctx->frame_size <= 0) {
        m_error = QStringLiteral("cannot open the audio encoder");
        close();
        return false;
    }
    return true;
}

QList<FlvPacket> FlvAudioEncoder::encode(const QVector<float>& samples)
{
    if (!m_ctx || samples.isEmpty())
        return {};
    QVector<float> clipped(samples.size());
    std::transform(samples.begin(), samples.end(), clipped.begin(), [](float s) {
        return s != s ? 0.0f : std::clamp(s, -1.0f, 1.0f); // NaN becomes silence
    });
    // An upper bound that includes what the resampler held back from earlier calls. The sound is
    // mono, so one plane of room samples is enough.
    const int room = swr_get_out_samples(m_swr, int(clipped.size()));
    if (room < 0)
        return {};
    QByteArray converted(qsizetype(room) * av_get_bytes_per_sample(m_ctx->sample_fmt), Qt::Uninitialized);
    uint8_t* out[1] = {reinterpret_cast<uint8_t*>(converted.data())};
    const uint8_t* in[1] = {reinterpret_cast<const uint8_t*>(clipped.constData())};
    const int made = swr_convert(m_swr, out, room, in, int(clipped.size()));
    if (made > 0)
        av_audio_fifo_write(m_fifo, reinterpret_cast<void**>(out), made);
    return encodeBuffered(false);
}

// The order is that of the stages: the resampler's tail, the last padded frame, then a null frame
// that makes the codec give up what it holds. After that the codec takes no more input, hence the
// new open().
QList<FlvPacket> FlvAudioEncoder::flush()
{
    if (!m_ctx)
        return {};
    // What the resampler still holds, then silence up to a whole frame.
    const int room = swr_get_out_samples(m_swr, 0);
    if (room > 0) {
        QByteArray tail(qsizetype(room) * av_get_bytes_per_sample(m_ctx->sample_fmt), Qt::Uninitialized);
        uint8_t* out[1] = {reinterpret_cast<uint8_t*>(tail.data())};
        const int made = swr_convert(m_swr, out, room, nullptr, 0);
        if (made > 0)
            av_audio_fifo_write(m_fifo, reinterpret_cast<void**>(out), made);
    }
    QList<FlvPacket> packets = encodeBuffered(true);
    avcodec_send_frame(m_ctx, nullptr);
    packets += drain();
    open(m_settings);
    return packets;
}

// With frames of 320 and 700 samples buffered, two frames go out and 60 samples wait; with `final`
// those 60 go out too, followed by 260 of silence.
QList<FlvPacket> FlvAudioEncoder::encodeBuffered(bool final)
{
    QList<FlvPacket> packets;
    const int frameSize = m_ctx->frame_size;
    while (av_audio_fifo_size(m_fifo) >= frameSize || (final && av_audio_fifo_size(m_fifo) > 0)) {
        // Set anew each round, because av_frame_unref() clears them and av_frame_get_buffer()
        // sizes the buffer by them.
        m_frame->nb_samples = frameSize;
        m_frame->format = m_ctx->sample_fmt;
        m_frame->sample_rate = m_ctx->sample_rate;
        av_channel_layout_copy(&m_frame->ch_layout, &m_ctx->ch_layout);
        if (av_frame_get_buffer(m_frame, 0) < 0)
            break;
        const int got = av_audio_fifo_read(m_fifo, reinterpret_cast<void**>(m_frame->data), frameSize);
        if (got < frameSize)
            av_samples_set_silence(m_frame->data, got, frameSize - got, 1, m_ctx->sample_fmt);
        // Counted in samples, to match the time_base of 1/codecHz.
        m_frame->pts = m_samplesSent;
        m_samplesSent += frameSize;
        const int rc = avcodec_send_frame(m_ctx, m_frame);
        av_frame_unref(m_frame);
        if (rc < 0) {
            m_error = QStringLiteral("audio encoding failed");
            break;
        }
        packets += drain();
    }
    return packets;
}

// Runs after each frame sent, which may complete a packet or not. At 16,000 Hz with
// m_samplesPerPacket 640, packets are stamped 0, 40 and 80 ms; working from the running count, not
// from rounded steps, keeps rounding errors from adding up.
QList<FlvPacket> FlvAudioEncoder::drain()
{
    QList<FlvPacket> packets;
    while (avcodec_receive_packet(m_ctx, m_packet) == 0) {
        FlvPacket packet;
        packet.keyframe = true;
        // Counted here: the codecs shift their own stamps by their look-ahead.
        packet.timestampMs = m_packetsOut * m_samplesPerPacket * 1000 / m_ctx->sample_rate;
        ++m_packetsOut;
        packet.payload.reserve(m_packet->size + 1);
        packet.payload.append(char(m_header));
        packet.payload.append(reinterpret_cast<const char*>(m_packet->data), m_packet->size);
        packets.append(std::move(packet));
        av_packet_unref(m_packet);
    }
    return packets;
}

} // namespace platform
