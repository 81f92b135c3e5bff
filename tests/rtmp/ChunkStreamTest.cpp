#include "platform/rtmp/ChunkReader.h"
#include "platform/rtmp/ChunkWriter.h"
#include <gtest/gtest.h>

using namespace rtmp;

namespace {

RtmpMessage message(quint8 type, quint32 csid, quint32 streamId, quint32 ts, QByteArray payload)
{
    RtmpMessage m;
    m.type = type;
    m.chunkStreamId = csid;
    m.streamId = streamId;
    m.timestamp = ts;
    m.payload = std::move(payload);
    return m;
}

QByteArray filler(int n, char seed)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char(seed + i * 7);
    return b;
}

void expectSame(const std::vector<RtmpMessage>& got, const std::vector<RtmpMessage>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].type, want[i].type) << i;
        EXPECT_EQ(got[i].chunkStreamId, want[i].chunkStreamId) << i;
        EXPECT_EQ(got[i].streamId, want[i].streamId) << i;
        EXPECT_EQ(got[i].timestamp, want[i].timestamp) << i;
        EXPECT_EQ(got[i].payload, want[i].payload) << i;
    }
}

QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

} // namespace

// A sequence that makes the writer use every header type, long and short basic headers,
// extended timestamps (also on continuation chunks), a timestamp that goes back, and several
// chunk sizes; read back whole and byte by byte.
TEST(ChunkStream, WriterAndReaderAgree)
{
    const std::vector<RtmpMessage> messages = {
        message(Audio, 4, 1, 1000, filler(300, 1)),      // type 0, continuation chunks
        message(Audio, 4, 1, 1020, filler(300, 2)),      // type 2 (same length and type)
        message(Audio, 4, 1, 1040, filler(300, 3)),      // type 3 (same delta)
        message(Video, 4, 1, 1050, filler(10, 4)),       // type 1 (new length and type)
        message(Video, 4, 1, 1000, filler(10, 5)),       // back in time: type 0 again
        message(DataAmf0, 70, 1, 5, filler(200, 6)),     // two-byte basic header
        message(DataAmf0, 400, 1, 5, filler(200, 7)),    // three-byte basic header
        message(Video, 6, 1, 0x01000000, filler(500, 8)), // extended timestamp on every chunk
        message(Video, 6, 1, 0x01000010, filler(500, 9)),
        message(Video, 6, 1, 0x01000020, filler(500, 10)),
        message(Video, 6, 1, 0x02000020, filler(500, 11)), // extended delta
        message(CommandAmf0, 3, 0, 0, {}),                 // empty payload
    };
    for (quint32 chunkSize : {1u, 128u, 4096u}) {
        ChunkWriter writer;
        QByteArray bytes;
        if (chunkSize != 128) {
            writer.write(message(SetChunkSize, 2, 0, 0, hex("00000000") ), bytes);
            bytes.chop(4);
            bytes += QByteArray(1, char(chunkSize >> 24)) + char(chunkSize >> 16) + char(chunkSize >> 8) + char(chunkSize);
            writer.setChunkSize(chunkSize);
        }
        for (const auto& m : messages)
            writer.write(m, bytes);

        ChunkReader whole;
        auto got = whole.feed(bytes);
        ASSERT_FALSE(whole.failed()) << whole.error().toStdString();
        if (chunkSize != 128)
            got.erase(got.begin());
        expectSame(got, messages);

        ChunkReader trickle;
        std::vector<RtmpMessage> one;
        for (char c : bytes)
            for (auto& m : trickle.feed(QByteArrayView(&c, 1)))
                one.push_back(std::move(m));
        if (chunkSize != 128)
            one.erase(one.begin());
        expectSame(one, messages);
        EXPECT_EQ(trickle.bufferedBytes(), 0);
    }
}

TEST(ChunkStream, ReadsHandWrittenInterleavedChunks)
{
    // Two messages of 200 bytes on chunk streams 4 and 5, their chunks interleaved; the second
    // chunk stream uses a type 1 header relative to nothing but its own type 0.
    const QByteArray a = filler(200, 'a'), b = filler(200, 'b');
    QByteArray bytes;
    bytes += hex("04 000010 0000c8 08 01000000") + a.left(128);
    bytes += hex("05 000020 0000c8 09 01000000") + b.left(128);
    bytes += hex("c4") + a.mid(128);
    bytes += hex("c5") + b.mid(128);
    // then a type 2 and a type 3 message on stream 4: timestamps 0x10+5, then +5 again
    bytes += hex("84 000005") + a.left(128) + hex("c4") + a.mid(128);
    bytes += hex("c4") + b.left(128) + hex("c4") + b.mid(128);
    // extended timestamp on a type 0 and on its type 3 continuation
    bytes += hex("06 ffffff 0000c8 09 01000000 12345678") + a.left(128) + hex("c6 12345678") + a.mid(128);

    ChunkReader reader;
    const auto got = reader.feed(bytes);
    ASSERT_FALSE(reader.failed()) << reader.error().toStdString();
    expectSame(got, {
                        message(Audio, 4, 1, 0x10, a),
                        message(Video, 5, 1, 0x20, b),
                        message(Audio, 4, 1, 0x15, a),
                        message(Audio, 4, 1, 0x1A, b),
                        message(Video, 6, 1, 0x12345678, a),
                    });
}

TEST(ChunkStream, ChunkSizeAndAbortTakeEffectAtOnce)
{
    ChunkReader reader;
    QByteArray bytes;
    bytes += hex("02 000000 000004 01 00000000 000000c8"); // Set Chunk Size 200
    bytes += hex("04 000000 0000c8 08 01000000") + filler(200, 1); // one chunk now
    bytes += hex("04 000000 000190 08 01000000") + filler(200, 2); // first half of 400
    bytes += hex("02 000000 000004 02 00000000 00000004"); // Abort chunk stream 4
    bytes += hex("04 000000 000002 08 01000000 abcd");
    const auto got = reader.feed(bytes);
    ASSERT_FALSE(reader.failed()) << reader.error().toStdString();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(reader.chunkSize(), 200u);
    EXPECT_EQ(got[1].payload, filler(200, 1));
    EXPECT_EQ(got[2].type, AbortMessage);
    EXPECT_EQ(got[3].payload, hex("abcd"));
    EXPECT_EQ(reader.bufferedBytes(), 0);
}

TEST(ChunkStream, ProtocolFaultsStopTheReader)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* error;
    } cases[] = {
        {"chunk size 0", hex("02 000000 000004 01 00000000 00000000"), "Set Chunk Size 0 out of range"},
        {"chunk size 2^31", hex("02 000000 000004 01 00000000 80000000"), "Set Chunk Size 2147483648 out of range"},
        {"Set Chunk Size cut short", hex("02 000000 000002 01 00000000 0001"), "Set Chunk Size cut short"},
        {"type 1 before any type 0", hex("43 000000 000001 14 00"), "chunk stream 3 continues without a first header"},
        {"type 3 before any type 0", hex("c3 00"), "chunk stream 3 continues without a first header"},
        {"new header in mid-message", hex("03 000000 0000c8 14 00000000") + filler(128, 0) + hex("03 000000 000001 14 00000000 00"),
         "new header in the middle of a message on chunk stream 3"},
    };
    for (const auto& c : cases) {
        ChunkReader reader;
        reader.feed(c.bytes);
        EXPECT_TRUE(reader.failed()) << c.what;
        EXPECT_EQ(reader.error().toStdString(), c.error) << c.what;
        EXPECT_TRUE(reader.feed(hex("03 000000 000001 14 00000000 05")).empty()) << c.what;
    }
}

TEST(ChunkStream, PartialMessagesAreCappedAcrossChunkStreams)
{
    // Many chunk streams each start a message of 16 MiB - 1 and send one chunk of it: the
    // reader refuses before holding more than its cap.
    ChunkReader reader;
    QByteArray bytes = hex("02 000000 000004 01 00000000 00100000"); // chunks of 1 MiB
    const QByteArray chunk = filler(1 << 20, 3);
    for (int csid = 3; csid < 40 && !reader.failed(); ++csid) {
        bytes += QByteArray(1, char(csid)) + hex("000000 ffffff 09 01000000") + chunk;
        reader.feed(bytes);
        bytes.clear();
        EXPECT_LE(reader.bufferedBytes(), ChunkReader::kMaxPendingBytes + (2 << 20));
    }
    EXPECT_TRUE(reader.failed());
    EXPECT_EQ(reader.error(), "partial messages exceed the memory allowed");
}
