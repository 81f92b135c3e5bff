/*
 * Serialises messages into RTMP chunks, choosing for each the shortest header that the previous
 * message on its chunk stream allows. write() compares against the remembered fields, emits the
 * first header, stores the new state and then cuts the payload, with a type 3 header before each
 * further piece. That state must mirror what the peer has received, so output has to be sent
 * complete and in order.
 */
#include "ChunkWriter.h"

namespace rtmp {

namespace {
void put24(QByteArray& out, quint32 v)
{
    const char b[3] = {char(v >> 16), char(v >> 8), char(v)};
    out.append(b, 3);
}
void put32(QByteArray& out, quint32 v)
{
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(b, 4);
}
void putLe32(QByteArray& out, quint32 v)
{
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    out.append(b, 4);
}
} // namespace

void ChunkWriter::writeBasicHeader(int fmt, quint32 csid, QByteArray& out)
{
    if (csid >= 2 && csid <= 63) {
        out.append(char((fmt << 6) | csid));
    } else if (csid >= 64 && csid <= 319) {
        out.append(char(fmt << 6));
        out.append(char(csid - 64));
    } else {
        // The id goes low byte first: 320 gives 256, sent as 00 01.
        const quint32 v = csid - 64;
        out.append(char((fmt << 6) | 1));
        out.append(char(v & 0xFF));
        out.append(char((v >> 8) & 0xFF));
    }
}

bool ChunkWriter::write(const RtmpMessage& m, QByteArray& out)
{
    if (m.payload.size() > kMaxPayload)
        return false;
    quint32 csid = m.chunkStreamId;
    if (csid < 2 || csid > 65599)
        csid = CommandChunkStream;
    const quint32 length = quint32(m.payload.size());

    auto found = m_last.find(csid);
    int fmt = 0;
    quint32 delta = 0;
    // Messages of equal length, type and stream at 0, 20, 40 and 60 use types 0, 2, 3 and 3: the
    // first delta has to be sent before it can be repeated.
    if (found != m_last.end()) {
        const Last& last = found->second;
        delta = m.timestamp - last.timestamp;
        // Going back in time needs an absolute timestamp.
        if (last.streamId != m.streamId || m.timestamp < last.timestamp)
            fmt = 0;
        else if (last.length != length || last.type != m.type)
            fmt = 1;
        else if (delta != last.delta || !last.deltaSent)
            fmt = 2; // peers differ on the delta a type 3 header repeats after a type 0 one

        else
            fmt = 3;
    }
    Last next = found != m_last.end() ? found->second : Last{};
    const quint32 field = fmt == 0 ? m.timestamp : delta;
    // 0xFFFFFF itself marks an extended field, so a value of exactly that size needs one too.
    const bool extended = fmt == 3 ? next.extended : field >= 0xFFFFFF;

    // The first header takes at most 3 + 11 + 4 = 18 bytes. This is only a sizing hint; appending
    // can still grow the buffer.
    out.reserve(out.size() + length + 18 + length / std::max<quint32>(m_chunkSize, 1) * 5);
    writeBasicHeader(fmt, csid, out);
    if (fmt <= 2)
        put24(out, extended ? 0xFFFFFF : field);
    if (fmt <= 1) {
        put24(out, length);
        out.append(char(m.type));
    }
    if (fmt == 0)
        putLe32(out, m.streamId);
    const quint32 extValue = fmt == 3 ? (next.delta) : field;
    if (extended)
        put32(out, extValue);

    next.timestamp = m.timestamp;
    if (fmt != 3) {
        next.delta = fmt == 0 ? m.timestamp : delta;
        next.deltaSent = fmt != 0;
    }
    next.length = length;
    next.type = m.type;
    next.streamId = m.streamId;
    next.extended = extended;
    m_last[csid] = next;

    const char* data = m.payload.constData();
    quint32 sent = 0;
    // The body runs once even for an empty payload, whose header is already out. At chunk size
    // 128, 300 bytes go as 128, 128 and 44.
    for (;;) {
        const quint32 n = std::min(m_chunkSize, length - sent);
        out.append(data + sent, n);
        sent += n;
        if (sent >= length)
            break;
        writeBasicHeader(3, csid, out);
        if (extended)
            put32(out, extValue);
    }
    return true;
}

} // namespace rtmp
