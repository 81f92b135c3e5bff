#pragma once
// FLV audio payloads (Speex, Nellymoser, AAC with its sequence header, MP3) to interleaved
// stereo float samples at 44,100 Hz, the form the sound output plays. Payloads come from the
// network: anything malformed is refused, never trusted.
#include <QByteArray>
#include <QString>
#include <QVector>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

namespace platform {

class FlvAudioDecoder {
public:
    static constexpr int kOutputRate = 44100;
    static constexpr int kOutputChannels = 2;

    FlvAudioDecoder();
    ~FlvAudioDecoder();
    FlvAudioDecoder(const FlvAudioDecoder&) = delete;
    FlvAudioDecoder& operator=(const FlvAudioDecoder&) = delete;

    // False when the payload is refused (error() says why). True when it was taken: the
    // decoded samples, if any, are appended to `samples`.
    bool decode(const QByteArray& payload, QVector<float>* samples);
    void reset();
    QString error() const { return m_error; }

private:
    struct Format {
        int codecId = -1; // AVCodecID
        int rate = 0;
        int channels = 0;
        bool operator==(const Format&) const = default;
    };
    bool openCodec(const Format& format, const QByteArray& extradata);
    bool feed(const char* data, int size, QVector<float>* samples);
    bool fail(const QString& why);

    QString m_error;
    Format m_format;
    AVCodecContext* m_ctx = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    SwrContext* m_swr = nullptr;
    // What the resampler was set up for: sample format, rate, channels.
    int m_swrFormat = -1;
    int m_swrRate = 0;
    int m_swrChannels = 0;
};

} // namespace platform
