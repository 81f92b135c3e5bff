/*
 * Moves one connection from Idle through the handshake to Open, or to Failed, which it never
 * leaves. start() must come before feed(), since bytes fed while Idle are dropped. Once Open,
 * feed() passes input to the chunk reader, acts on control messages and hands the rest to the
 * caller. Every reply goes through send() into m_output, which the owner has to drain after
 * start(), feed() and each send.
 */
#include "RtmpSession.h"
#include <QRandomGenerator>

namespace rtmp {

namespace {
quint32 be32(const char* p)
{
    // Reads through uchar because a plain char may be signed, and a byte of 0x80 or more would
    // then spread ones over the higher bits. The bytes 00 26 25 A0 give 2500000. The caller checks
    // that four bytes are there.
    const auto* u = reinterpret_cast<const uchar*>(p);
    return (quint32(u[0]) << 24) | (quint32(u[1]) << 16) | (quint32(u[2]) << 8) | u[3];
}
QByteArray be32Bytes(quint32 v)
{
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(b, 4);
}
constexpr char kVersion = 3;
} // namespace

RtmpSession::RtmpSession(Role role) : m_role(role) {}

QByteArray RtmpSession::randomBlock()
{
    // time (0 is allowed), four zero bytes, then random filler
    QByteArray block(kHandshakeSize, '\0');
    auto* words = reinterpret_cast<quint32*>(block.data() + 8);
    // Fills whole 32-bit words after the eight zero bytes: (1536 - 8) / 4 = 382 of them, which
    // ends exactly at the end of the block.
    QRandomGenerator::global()->fillRange(words, (kHandshakeSize - 8) / 4);
    return block;
}

void RtmpSession::start()
{
    // A second call does nothing, so the version byte and block go out only once.
    if (m_state != State::Idle)
        return;
    if (m_role == Role::Client) {
        m_ownBlock = randomBlock();
        m_output.append(kVersion);
        m_output.append(m_ownBlock);
        m_state = State::WaitS0S1;
    } else {
        m_state = State::WaitC0C1;
    }
}

void RtmpSession::fail(const QString& why)
{
    // The first reason is kept; later failures don't overwrite it. Messages still waiting for the
    // handshake are dropped, but m_output stays, so bytes written before the failure can still be
    // taken.
    if (m_state == State::Failed)
        return;
    m_state = State::Failed;
    m_error = why;
    m_queued.clear();
    m_handshake.clear();
}

void RtmpSession::open()
{
    // The state has to change first: send() queues while the session isn't Open, so the Set Chunk
    // Size below would otherwise land behind the messages already waiting.
    m_state = State::Open;
    m_handshake.clear();
    m_ownBlock.clear();
    sendControl(SetChunkSize, kOutgoingChunkSize);
    // The writer switches only after the announcement is written, because the peer applies the new
    // size to the chunks that follow it. The queued messages then go out in the order they were
    // sent, already in the larger chunks.
    m_writer.setChunkSize(kOutgoingChunkSize);
    for (const auto& m : std::exchange(m_queued, {}))
        m_writer.write(m, m_output);
}

// Takes all of the input into m_handshake and leaves bytes empty, unless the handshake completes;
// then bytes holds whatever came after it.
void RtmpSession::feedHandshake(QByteArray& bytes)
{
    m_handshake.append(bytes);
    bytes.clear();
    auto take = [&](qsizetype n) {
        QByteArray head = m_handshake.left(n);
        m_handshake.remove(0, n);
        return head;
    };
    // Loops because one read may carry several parts. A client that gets 3100 bytes at once takes
    // 1537 for S0 and S1, then 1536 for S2, and leaves 27 for the chunk reader. Too few bytes for
    // the current part means returning and waiting for more.
    for (;;) {
        switch (m_state) {
        case State::WaitS0S1:
        case State::WaitC0C1: {
            if (m_handshake.size() < 1 + kHandshakeSize)
                return;
            const QByteArray head = take(1 + kHandshakeSize);
            if (head[0] != kVersion) {
                fail(QStringLiteral("peer asked for RTMP version %1").arg(int(quint8(head[0]))));
                return;
            }
            const QByteArray peerBlock = head.mid(1);
            if (m_state == State::WaitS0S1) {
                m_output.append(peerBlock); // C2 echoes S1
                m_state = State::WaitS2;
            } else {
                m_ownBlock = randomBlock();
                m_output.append(kVersion);
                m_output.append(m_ownBlock);
                m_output.append(peerBlock); // S2 echoes C1
                m_state = State::WaitC2;
            }
            break;
        }
        case State::WaitS2:
        case State::WaitC2:
            if (m_handshake.size() < kHandshakeSize)
                return;
            take(kHandshakeSize); // an echo of our block; peers differ in what they put in it
            bytes = std::exchange(m_handshake, {}); // what follows is the chunk stream
            open();
            return;
        default:
            return;
        }
    }
}

std::vector<RtmpMessage> RtmpSession::feed(QByteArrayView input)
{
    std::vector<RtmpMessage> out;
    if (m_state == State::Failed || m_state == State::Idle)
        return out;
    // Handshake bytes count too, so the totals acknowledged below start from the connection's
    // first byte.
    m_received += quint64(input.size());
    QByteArray bytes;
    if (m_state != State::Open) {
        bytes = input.toByteArray();
        feedHandshake(bytes);
        if (m_state != State::Open || bytes.isEmpty())
            return out;
        // The view now points into the local bytes, which lives until the function returns.
        input = bytes;
    }
    std::vector<RtmpMessage> messages = m_reader.feed(input);
    for (auto& m : messages) {
        // Types 0 to 6 are handled here. Type 7 has no case in the switch below and fails the
        // session, as does any other type not listed.
        if (m.type <= SetPeerBandwidth) {
            handleControl(m, out);
            if (m_state == State::Failed)
                break;
            continue;
        }
        switch (m.type) {
        case DataAmf3:
        case SharedObjectAmf3:
        case CommandAmf3:
        case DataAmf0:
        case SharedObjectAmf0:
        case CommandAmf0:
            if (m.payload.size() > kMaxValueMessageBytes) {
                fail(QStringLiteral("message of type %1 too long: %2 bytes").arg(m.type).arg(m.payload.size()));
                break;
            }
            out.push_back(std::move(m));
            break;
        case Audio:
        case Video:
        case Aggregate:
            out.push_back(std::move(m));
            break;
        default:
            fail(QStringLiteral("unknown message type %1").arg(m.type));
            break;
        }
        if (m_state == State::Failed)
            break;
    }
    // Messages completed before the reader hit an error have been handled by now, and they are
    // still returned along with the failure.
    if (m_state != State::Failed && m_reader.failed())
        fail(m_reader.error());
    if (m_state == State::Failed)
        return out;
    // Checked once per call, so a large input yields a single acknowledgement. With a window of
    // 1000 and 2500 new bytes, one message reports the whole total and counting restarts from
    // there. The total is sent modulo 2^32.
    if (m_ackWindow > 0 && m_received - m_lastAck >= m_ackWindow) {
        m_lastAck = m_received;
        sendControl(Acknowledgement, quint32(m_received));
    }
    return out;
}

void RtmpSession::handleControl(const RtmpMessage& m, std::vector<RtmpMessage>& out)
{
    const QByteArray& p = m.payload;
    switch (m.type) {
    case SetChunkSize:
    case AbortMessage:
    case Acknowledgement:
        return; // chunk size and abort already took effect in the reader
    case WindowAckSize:
        if (p.size() < 4)
            return fail(QStringLiteral("Window Acknowledgement Size cut short"));
        m_ackWindow = be32(p.constData());
        return;
    case SetPeerBandwidth: {
        if (p.size() < 5)
            return fail(QStringLiteral("Set Peer Bandwidth cut short"));
        const quint32 window = be32(p.constData());
        int limitType = quint8(p[4]);
        // A dynamic limit stands for a hard one only right after a hard one; else it means
        // nothing. We never throttle, we only answer with our acknowledgement window.
        if (limitType == DynamicLimit) {
            // With no limit taken yet, or a soft one last, a dynamic limit is ignored. Once
            // accepted it is stored as hard, so a run of dynamic limits after a hard one is
            // accepted throughout.
            if (m_lastLimit != HardLimit)
                return;
            limitType = HardLimit;
        }
        if (limitType > DynamicLimit)
            return;
        m_lastLimit = limitType;
        // Answers only when the window differs from the last one answered: hard 5000000 and then
        // dynamic 5000000 give one reply, while a following dynamic 2500000 gives another. A zero
        // window updates the limit type but gets no reply.
        if (window != m_windowSent && window > 0) {
            m_windowSent = window;
            sendControl(WindowAckSize, window);
        }
        return;
    }
    case UserControl: {
        if (p.size() < 2)
            return fail(QStringLiteral("user control message cut short"));
        const quint16 event = quint16((quint8(p[0]) << 8) | quint8(p[1]));
        if (event == PingRequest) {
            if (p.size() < 6)
                return fail(QStringLiteral("ping request cut short"));
            sendUserControl(PingResponse, be32(p.constData() + 2));
            return;
        }
        out.push_back(m); // Stream Begin and the others concern the streams above
        return;
    }
    default: // type 0: no such message
        return fail(QStringLiteral("unknown message type %1").arg(m.type));
    }
}

// True means written or queued, not delivered. An oversized message is refused even before the
// handshake, so the caller learns of it at once and not when the queue is flushed.
bool RtmpSession::send(const RtmpMessage& message)
{
    if (m_state == State::Failed || message.payload.size() > ChunkWriter::kMaxPayload)
        return false;
    if (m_state != State::Open) {
        m_queued.push_back(message);
        return true;
    }
    return m_writer.write(message, m_output);
}

void RtmpSession::sendControl(quint8 type, quint32 value)
{
    RtmpMessage m;
    m.type = type;
    m.chunkStreamId = ControlChunkStream;
    m.payload = be32Bytes(value);
    // This type carries a fifth byte, the limit type, after the window.
    if (type == SetPeerBandwidth)
        m.payload.append(char(DynamicLimit));
    send(m);
}

void RtmpSession::sendPeerBandwidth(quint32 window, LimitType limit)
{
    RtmpMessage m;
    m.type = SetPeerBandwidth;
    m.chunkStreamId = ControlChunkStream;
    m.payload = be32Bytes(window);
    m.payload.append(char(limit));
    send(m);
}

// The payload is the event in two bytes, the value in four, then extra as it stands, all
// big-endian up to extra. A ping response to value 1 is 00 07 00 00 00 01.
void RtmpSession::sendUserControl(quint16 event, quint32 value, const QByteArray& extra)
{
    RtmpMessage m;
    m.type = UserControl;
    m.chunkStreamId = ControlChunkStream;
    m.payload.append(char(event >> 8));
    m.payload.append(char(event));
    m.payload.append(be32Bytes(value));
    m.payload.append(extra);
    send(m);
}

} // namespace rtmp
