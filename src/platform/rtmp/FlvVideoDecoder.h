#pragma once
// FLV video payloads (Sorenson H.263, and H.264 with its sequence header) to pictures.
// Payloads come from the network: anything malformed is refused, never trusted.
#include <QByteArray>
#include <QImage>
#include <QString>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace platform {

class FlvVideoDecoder {
public:
    FlvVideoDecoder();
    ~FlvVideoDecoder();
    FlvVideoDecoder(const FlvVideoDecoder&) = delete;
    FlvVideoDecoder& operator=(const FlvVideoDecoder&) = delete;

    // False when the payload is refused (error() says why). True when it was taken: `picture`
    // then holds the decoded picture, or a null image when the payload gave none (a sequence
    // header, an information frame, a picture the codec still holds).
    bool decode(const QByteArray& payload, QImage* picture);
    void reset();
    QString error() const { return m_error; }

private:
    bool openCodec(int codecId, const QByteArray& extradata);
    bool feed(const char* data, int size, qint64 compositionMs, QImage* picture);
    bool fail(const QString& why);

    QString m_error;
    int m_codecId = -1;
    AVCodecContext* m_ctx = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    SwsContext* m_sws = nullptr;
};

} // namespace platform
