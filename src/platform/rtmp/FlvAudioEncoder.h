#pragma once
// Microphone samples to FLV audio payloads: Speex (16 kHz wide band) or Nellymoser at the
// microphone's rate. Samples are resampled to the codec's rate as they come.
#include "FlvPacket.h"
#include "platform/IMicrophone.h"
#include <QList>
#include <QString>
#include <QVector>

struct AVAudioFifo;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

namespace platform {

class FlvAudioEncoder {
public:
    struct Settings {
        MicCodec codec = MicCodec::Speex;
        int rateKHz = 44;        // the microphone's rate: 44 means 44,100 Hz
        int encodeQuality = 6;   // Speex 0..10
        int framesPerPacket = 1; // Speex frames in one payload
    };

    FlvAudioEncoder();
    ~FlvAudioEncoder();
    FlvAudioEncoder(const FlvAudioEncoder&) = delete;
    FlvAudioEncoder& operator=(const FlvAudioEncoder&) = delete;

    bool open(const Settings& settings);
    void close();
    bool isOpen() const { return m_ctx != nullptr; }
    QString error() const { return m_error; }
    int inputRate() const { return m_inputRate; }
    int codecRate() const; // the rate the codec runs at, in Hz

    // Mono samples in -1..1 at the microphone's rate. Timestamps count from the first sample.
    QList<FlvPacket> encode(const QVector<float>& samples);
    // Pads the last partial frame with silence and sends it.
    QList<FlvPacket> flush();

    static int hzForKHz(int kHz);

private:
    QList<FlvPacket> encodeBuffered(bool final);
    QList<FlvPacket> drain();

    Settings m_settings;
    QString m_error;
    int m_inputRate = 0;
    quint8 m_header = 0;
    AVCodecContext* m_ctx = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    SwrContext* m_swr = nullptr;
    AVAudioFifo* m_fifo = nullptr;
    qint64 m_samplesSent = 0; // at the codec's rate
    qint64 m_packetsOut = 0;
    int m_samplesPerPacket = 0;
};

} // namespace platform
