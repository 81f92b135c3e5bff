#pragma once
// The protocol core of one RTMP connection, client or server side, without a socket: bytes go
// in through feed(), bytes to send come out of takeOutput(). It does the simple handshake and
// answers the protocol control messages itself (acknowledgements, peer bandwidth, ping);
// everything else comes back from feed() as whole messages.
#include "ChunkReader.h"
#include "ChunkWriter.h"
#include <QString>
#include <vector>

namespace rtmp {

class RtmpSession {
public:
    enum class Role { Client, Server };
    static constexpr int kHandshakeSize = 1536;
    static constexpr quint32 kOutgoingChunkSize = 4096;
    // Commands, data and shared-object messages are decoded into values that take many times
    // their wire size; the largest a peer may send keeps that within a few dozen megabytes.
    static constexpr qsizetype kMaxValueMessageBytes = 1024 * 1024;

    explicit RtmpSession(Role role);

    // Client: queues C0 and C1. Server: nothing to do until C0 and C1 arrive.
    void start();
    std::vector<RtmpMessage> feed(QByteArrayView bytes);
    QByteArray takeOutput() { return std::exchange(m_output, {}); }
    bool hasOutput() const { return !m_output.isEmpty(); }

    // Messages sent before the handshake is over wait for it. False when the message is
    // refused (too long for the chunk stream) or the session has failed.
    bool send(const RtmpMessage& message);
    void sendControl(quint8 type, quint32 value); // Set Peer Bandwidth goes out as dynamic
    enum LimitType : quint8 { HardLimit = 0, SoftLimit = 1, DynamicLimit = 2 };
    void sendPeerBandwidth(quint32 window, LimitType limit);
    void sendUserControl(quint16 event, quint32 value, const QByteArray& extra = {});

    bool isOpen() const { return m_state == State::Open; }
    bool failed() const { return m_state == State::Failed; }
    const QString& error() const { return m_error; }
    quint64 bytesReceived() const { return m_received; }

private:
    enum class State { Idle, WaitS0S1, WaitS2, WaitC0C1, WaitC2, Open, Failed };
    void handleControl(const RtmpMessage& m, std::vector<RtmpMessage>& out);
    void feedHandshake(QByteArray& bytes);
    void open();
    void fail(const QString& why);
    static QByteArray randomBlock();

    Role m_role;
    State m_state = State::Idle;
    QByteArray m_handshake; // handshake bytes received so far
    QByteArray m_ownBlock;  // our C1 or S1
    ChunkReader m_reader;
    ChunkWriter m_writer;
    QByteArray m_output;
    std::vector<RtmpMessage> m_queued;
    quint64 m_received = 0;
    quint64 m_lastAck = 0;
    quint32 m_ackWindow = 0; // 0 until the peer asks for acknowledgements
    quint32 m_windowSent = 0;
    int m_lastLimit = -1; // the limit type of the last Set Peer Bandwidth taken, -1 before any
    QString m_error;
};

} // namespace rtmp
