#pragma once
// One message of the chunk stream: a header and its whole payload.
#include <QByteArray>
#include <QtGlobal>

namespace rtmp {

enum MessageType : quint8 {
    SetChunkSize = 1,
    AbortMessage = 2,
    Acknowledgement = 3,
    UserControl = 4,
    WindowAckSize = 5,
    SetPeerBandwidth = 6,
    Audio = 8,
    Video = 9,
    DataAmf3 = 15,
    SharedObjectAmf3 = 16,
    CommandAmf3 = 17,
    DataAmf0 = 18,
    SharedObjectAmf0 = 19,
    CommandAmf0 = 20,
    Aggregate = 22,
};

enum UserControlEvent : quint16 {
    StreamBegin = 0,
    StreamEof = 1,
    StreamDry = 2,
    SetBufferLength = 3,
    StreamIsRecorded = 4,
    PingRequest = 6,
    PingResponse = 7,
};

// Chunk streams we send on; the peer may use any.
enum ChunkStreamId : quint32 {
    ControlChunkStream = 2,
    CommandChunkStream = 3,
    AudioChunkStream = 4,
    StreamCommandChunkStream = 5,
    VideoChunkStream = 6,
};

struct RtmpMessage {
    quint8 type = 0;
    quint32 streamId = 0;  // message stream id
    quint32 timestamp = 0; // ms, wraps at 2^32
    quint32 chunkStreamId = CommandChunkStream;
    QByteArray payload;
};

} // namespace rtmp
