#pragma once
// Turns the bytes that follow the handshake into whole messages. Set Chunk Size and Abort take
// effect here, between two chunks, as they must. Memory stays bounded whatever the peer sends:
// one chunk waits in the input buffer at most, and the partial messages of all chunk streams
// together are capped.
#include "RtmpMessage.h"
#include <QByteArrayView>
#include <QString>
#include <unordered_map>
#include <vector>

namespace rtmp {

class ChunkReader {
public:
    static constexpr qsizetype kMaxPendingBytes = 16 * 1024 * 1024;
    static constexpr quint32 kMaxChunkStreams = 1024;

    // Appends the bytes and returns every message they complete, in order. After a protocol
    // fault nothing more is read; messages completed before it are still returned.
    std::vector<RtmpMessage> feed(QByteArrayView bytes);

    bool failed() const { return !m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    quint32 chunkSize() const { return m_chunkSize; }
    // Bytes held for chunks and messages not complete yet.
    qsizetype bufferedBytes() const { return (m_buffer.size() - m_pos) + m_pendingBytes; }

private:
    struct Header {
        bool started = false; // a type 0 header was seen
        quint32 timestamp = 0;
        quint32 delta = 0;
        quint32 length = 0;
        quint8 type = 0;
        quint32 streamId = 0;
        bool extended = false; // the last full header carried an extended timestamp
        bool inMessage = false;
    };
    // The header is worked out on a copy until its chunk is complete; the partial payload is
    // only ever appended to in place, so a message costs time linear in its size.
    struct StreamState {
        Header header;
        QByteArray partial;
    };
    // 1: a chunk was consumed, 0: more bytes needed, -1: fault
    int readChunk(std::vector<RtmpMessage>& out);
    void handleControl(const RtmpMessage& m);
    int fail(const QString& why); // always -1

    QByteArray m_buffer;
    qsizetype m_pos = 0;
    quint32 m_chunkSize = 128;
    qsizetype m_pendingBytes = 0;
    std::unordered_map<quint32, StreamState> m_streams;
    QString m_error;
};

} // namespace rtmp
