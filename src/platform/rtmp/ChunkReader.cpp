/*
 * Rebuilds RTMP messages from a chunked byte stream that may arrive cut at any point. feed()
 * appends to the input buffer and calls readChunk() until it needs more bytes or fails; each chunk
 * adds to the partial payload of its chunk stream, and a completed message passes through
 * handleControl() before it is handed out. Header state per chunk stream persists between
 * messages, because later headers leave out fields that have not changed.
 */
#include "ChunkReader.h"

namespace rtmp {

namespace {
quint32 be24(const uchar* p) { return (quint32(p[0]) << 16) | (quint32(p[1]) << 8) | p[2]; }
quint32 be32(const uchar* p) { return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3]; }
quint32 le32(const uchar* p) { return (quint32(p[3]) << 24) | (quint32(p[2]) << 16) | (quint32(p[1]) << 8) | p[0]; }
} // namespace

int ChunkReader::fail(const QString& why)
{
    // The first reason is kept. Clearing the streams invalidates references into the map, so
    // callers must return without touching their stream state.
    if (m_error.isEmpty())
        m_error = why;
    m_buffer.clear();
    m_pos = 0;
    m_streams.clear();
    m_pendingBytes = 0;
    return -1;
}

std::vector<RtmpMessage> ChunkReader::feed(QByteArrayView bytes)
{
    std::vector<RtmpMessage> out;
    if (failed())
        return out;
    if (m_pos > 0 && m_pos == m_buffer.size()) {
        m_buffer.clear();
        m_pos = 0;
    }
    m_buffer.append(bytes.data(), bytes.size());
    while (readChunk(out) > 0) {
    }
    // Consumed bytes are dropped once after the loop rather than per chunk, which would move the
    // rest of the buffer each time.
    if (!failed() && m_pos > 0) {
        m_buffer.remove(0, m_pos);
        m_pos = 0;
    }
    return out;
}

int ChunkReader::readChunk(std::vector<RtmpMessage>& out)
{
    const auto* base = reinterpret_cast<const uchar*>(m_buffer.constData()) + m_pos;
    const qsizetype avail = m_buffer.size() - m_pos;
    qsizetype n = 0;
    if (avail < 1)
        return 0;
    const int fmt = base[0] >> 6;
    quint32 csid = base[0] & 0x3F;
    n = 1;
    // The low six bits hold ids 2 to 63 directly; 0 and 1 announce one or two further bytes. With
    // one, 0xFF gives 64 + 255 = 319; with two, the low byte comes first and the highest id is
    // 65599.
    if (csid == 0) {
        if (avail < 2)
            return 0;
        csid = 64 + base[1];
        n = 2;
    } else if (csid == 1) {
        if (avail < 3)
            return 0;
        csid = 64 + base[1] + 256u * base[2];
        n = 3;
    }
    // Indexed by header type: timestamp 3, length 3 and type 1, stream id 4. Each type drops
    // fields from the end, down to none for type 3.
    static constexpr int kHeaderSize[4] = {11, 7, 3, 0};
    if (avail < n + kHeaderSize[fmt])
        return 0;
    const uchar* h = base + n;

    auto found = m_streams.find(csid);
    if (found == m_streams.end()) {
        if (fmt != 0)
            return fail(QStringLiteral("chunk stream %1 continues without a first header").arg(csid));
        if (m_streams.size() >= kMaxChunkStreams)
            return fail(QStringLiteral("too many chunk streams"));
        found = m_streams.emplace(csid, StreamState{}).first;
    }
    StreamState& state = found->second;
    Header next = state.header; // committed only once the whole chunk is here
    if (fmt != 0 && !next.started)
        return fail(QStringLiteral("chunk stream %1 continues without a first header").arg(csid));
    // Only type 3 may continue a message; a new length here would no longer match the partial
    // payload.
    if (fmt != 3 && next.inMessage)
        return fail(QStringLiteral("new header in the middle of a message on chunk stream %1").arg(csid));

    quint32 field = 0;
    if (fmt <= 2)
        field = be24(h);
    if (fmt <= 1) {
        next.length = be24(h + 3);
        next.type = h[6];
    }
    // The message stream id is the one little-endian field of the header.
    if (fmt == 0)
        next.streamId = le32(h + 7);
    n += kHeaderSize[fmt];

    bool hasExtended;
    if (fmt <= 2)
        hasExtended = field == 0xFFFFFF;
    else
        hasExtended = next.extended; // type 3 repeats the extended field of the header before it
    quint32 ext = 0;
    if (hasExtended) {
        // Returning 0 here or below leaves the position and stored header as they were, so the
        // same chunk is parsed again from its first byte once more input arrives.
        if (avail < n + 4)
            return 0;
        ext = be32(base + n);
        n += 4;
    }
    if (fmt <= 2) {
        next.extended = hasExtended;
        const quint32 value = hasExtended ? ext : field;
        if (fmt == 0) {
            next.timestamp = value;
            // A type 3 header that starts a message after a type 0 one adds this value again: 1000
            // is followed by 2000.
            next.delta = value;
        } else {
            next.delta = value;
            next.timestamp += value;
        }
        next.started = true;
    } else if (!next.inMessage) {
        next.timestamp += next.delta; // a new message under the previous header
    }

    const bool continues = next.inMessage;
    next.inMessage = true;
    const quint32 have = continues ? quint32(state.partial.size()) : 0;
    // A message of 300 bytes at chunk size 128 arrives as 128, 128 and 44. The remainder is worked
    // out from the bytes held, so the chunk size may change between chunks of one message.
    const quint32 want = std::min<quint32>(m_chunkSize, next.length - have);
    if (avail < n + qsizetype(want))
        return 0;
    if (m_pendingBytes + qsizetype(want) > kMaxPendingBytes)
        return fail(QStringLiteral("partial messages exceed the memory allowed"));

    if (!continues)
        state.partial.clear();
    state.partial.append(reinterpret_cast<const char*>(base + n), want);
    state.header = next;
    m_pendingBytes += want;
    m_pos += n + want;

    if (quint32(state.partial.size()) == next.length) {
        RtmpMessage m;
        m.type = next.type;
        m.streamId = next.streamId;
        m.timestamp = next.timestamp;
        m.chunkStreamId = csid;
        m.payload = std::exchange(state.partial, QByteArray());
        // The stream is marked idle and its bytes are uncounted before handleControl() runs, so an
        // Abort naming its own chunk stream does not subtract them twice.
        state.header.inMessage = false;
        m_pendingBytes -= qsizetype(m.payload.size());
        handleControl(m);
        // After a fault the stream map is empty and the faulty control message is not returned.
        if (failed())
            return -1;
        out.push_back(std::move(m));
    }
    return 1;
}

void ChunkReader::handleControl(const RtmpMessage& m)
{
    if (m.type == SetChunkSize) {
        if (m.payload.size() < 4) {
            fail(QStringLiteral("Set Chunk Size cut short"));
            return;
        }
        const quint32 size = be32(reinterpret_cast<const uchar*>(m.payload.constData()));
        // Zero would make no progress, and the top bit must be clear, which leaves 1 to
        // 0x7FFFFFFF.
        if (size == 0 || size >= 0x80000000u) {
            fail(QStringLiteral("Set Chunk Size %1 out of range").arg(size));
            return;
        }
        m_chunkSize = size;
    } else if (m.type == AbortMessage) {
        if (m.payload.size() < 4) {
            fail(QStringLiteral("Abort cut short"));
            return;
        }
        const quint32 csid = be32(reinterpret_cast<const uchar*>(m.payload.constData()));
        auto it = m_streams.find(csid);
        // An unknown or idle chunk stream is ignored. Otherwise only the partial payload goes; the
        // header fields stay, so that later compressed headers can still build on them.
        if (it != m_streams.end() && it->second.header.inMessage) {
            m_pendingBytes -= it->second.partial.size();
            it->second.partial = QByteArray();
            it->second.header.inMessage = false;
        }
    }
}

} // namespace rtmp
