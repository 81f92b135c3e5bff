#pragma once
// Splits messages into chunks, compressing each header against the last one sent on the same
// chunk stream.
#include "RtmpMessage.h"
#include <unordered_map>

namespace rtmp {

class ChunkWriter {
public:
    // The message length field has 24 bits.
    static constexpr qsizetype kMaxPayload = 0xFFFFFF;

    // Appends the chunks of one message to `out`. A payload too long for the length field is
    // refused: false, and nothing is written.
    bool write(const RtmpMessage& message, QByteArray& out);
    // Takes effect for the messages written after it; the caller sends Set Chunk Size first.
    void setChunkSize(quint32 size) { m_chunkSize = size; }
    quint32 chunkSize() const { return m_chunkSize; }

private:
    struct Last {
        quint32 timestamp = 0;
        quint32 delta = 0;
        quint32 length = 0;
        quint32 streamId = 0;
        quint8 type = 0;
        bool extended = false;
        bool deltaSent = false;
    };
    static void writeBasicHeader(int fmt, quint32 csid, QByteArray& out);

    quint32 m_chunkSize = 128;
    std::unordered_map<quint32, Last> m_last;
};

} // namespace rtmp
