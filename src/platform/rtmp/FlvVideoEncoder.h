#pragma once
// Camera pictures to FLV video payloads in Sorenson H.263. The encoder never holds a frame
// back (no B-frames, no look-ahead), so each picture comes out as its payload at once.
#include "FlvPacket.h"
#include "platform/VideoPlanes.h"
#include <QImage>
#include <QList>
#include <QString>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace platform {

class FlvVideoEncoder {
public:
    struct Settings {
        int width = 640;
        int height = 480;
        double fps = 12;
        int bandwidth = 0; // bytes per second; 0 derives the bit rate from the quality
        int quality = 75;  // 0..100
        int keyframeIntervalMs = 2000;
    };

    FlvVideoEncoder();
    ~FlvVideoEncoder();
    FlvVideoEncoder(const FlvVideoEncoder&) = delete;
    FlvVideoEncoder& operator=(const FlvVideoEncoder&) = delete;

    // (Re)opens with these settings; false, with error(), when the codec refuses them.
    bool open(const Settings& settings);
    void close();
    bool isOpen() const { return m_ctx != nullptr; }
    const Settings& settings() const { return m_settings; }
    QString error() const { return m_error; }

    // Pictures of another size are scaled to the encoder's. Timestamps must not go back;
    // a picture at the same time as the last one still gets encoded.
    QList<FlvPacket> encode(const QImage& picture, qint64 timestampMs);
    // The same from a camera's own planes, which the codec takes without a colour conversion.
    QList<FlvPacket> encode(const VideoPlanes& picture, qint64 timestampMs);
    QList<FlvPacket> flush();

    // The bit rate aimed at, in bits per second.
    static qint64 bitRateFor(const Settings& settings);

private:
    bool scale(const uint8_t* const data[], const int stride[], int pixelFormat, int width, int height);
    bool borrow(const VideoPlanes& picture);
    QList<FlvPacket> send(AVFrame* frame, qint64 timestampMs);
    QList<FlvPacket> drain();

    Settings m_settings;
    QString m_error;
    AVCodecContext* m_ctx = nullptr;
    AVFrame* m_frame = nullptr;
    AVFrame* m_borrowed = nullptr; // a camera's planes, referenced where they are
    AVPacket* m_packet = nullptr;
    SwsContext* m_sws = nullptr;
    qint64 m_firstMs = -1;
    qint64 m_lastPts = -1;
    QList<QPair<qint64, qint64>> m_pending; // pts and the timestamp it was given with
};

} // namespace platform
