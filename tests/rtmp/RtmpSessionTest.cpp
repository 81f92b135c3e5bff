/*
 * Checks RtmpSession without sockets by passing bytes between a client core and a server core by
 * hand. Pair holds both: pump() moves the output of each to the other until both are silent and
 * collects the messages they hand up. A separate ChunkReader decodes the client's bytes as well,
 * which shows control answers that the server core keeps to itself. Tests that look at this record
 * call open() first and clear it before the step they examine.
 */
#include "platform/rtmp/CommandMessage.h"
#include "platform/rtmp/RtmpSession.h"
#include <algorithm>
#include <gtest/gtest.h>

using namespace rtmp;

namespace {

// Carries bytes between a client and a server core until neither has more to say.
struct Pair {
    RtmpSession client{RtmpSession::Role::Client};
    RtmpSession server{RtmpSession::Role::Server};
    std::vector<RtmpMessage> atClient, atServer;
    // everything the client sent after its handshake, control messages included
    ChunkReader clientWire;
    std::vector<RtmpMessage> fromClient;
    qsizetype clientBytes = 0;

    // Takes the client's output for the server and records the messages in it. Bytes taken from
    // the client directly are missing from clientBytes, so fromClient is of use only if all output
    // goes through here.
    QByteArray takeClientOutput()
    {
        const QByteArray out = client.takeOutput();
        const qsizetype handshake = 1 + 2 * 1536;
        // The handshake is 1 + 2 * 1536 = 3073 bytes and may come in parts. A first output of 1537
        // bytes is skipped whole; of the next, 3073 - 1537 = 1536 bytes are skipped and the rest
        // is read as chunks. Later the difference is negative and nothing is skipped.
        const qsizetype skip = std::clamp<qsizetype>(handshake - clientBytes, 0, out.size());
        clientBytes += out.size();
        for (auto& m : clientWire.feed(QByteArrayView(out).sliced(skip)))
            fromClient.push_back(std::move(m));
        return out;
    }
    void pump()
    {
        // The limit of 100 rounds keeps two cores that go on answering each other from hanging the
        // test.
        for (int i = 0; i < 100 && (client.hasOutput() || server.hasOutput()); ++i) {
            for (auto& m : server.feed(takeClientOutput()))
                atServer.push_back(std::move(m));
            for (auto& m : client.feed(server.takeOutput()))
                atClient.push_back(std::move(m));
        }
    }
    void open()
    {
        server.start();
        client.start();
        pump();
    }
};

RtmpMessage command(const QString& name, double id = 0)
{
    RtmpMessage m;
    m.type = CommandAmf0;
    m.payload = CommandMessage{name, id, QVariant(), {}}.encode();
    return m;
}

QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

} // namespace

TEST(RtmpSession, HandshakeThenMessagesBothWays)
{
    Pair p;
    p.client.start();
    const QByteArray c0c1 = p.client.takeOutput();
    ASSERT_EQ(c0c1.size(), 1 + 1536);
    EXPECT_EQ(c0c1[0], 3);
    // Bytes 5 to 8 are the four after the version byte and the time, which the protocol wants to
    // be zero.
    EXPECT_EQ(c0c1.mid(5, 4), QByteArray(4, '\0'));
    p.client.send(command("connect", 1)); // waits for the handshake
    p.server.start();
    p.server.feed(c0c1);
    const QByteArray s0s1s2 = p.server.takeOutput();
    ASSERT_EQ(s0s1s2.size(), 1 + 2 * 1536);
    EXPECT_EQ(s0s1s2.mid(1 + 1536), c0c1.mid(1)); // S2 echoes C1
    p.client.feed(s0s1s2);
    const QByteArray c2AndMore = p.client.takeOutput();
    EXPECT_EQ(c2AndMore.left(1536), s0s1s2.mid(1, 1536)); // C2 echoes S1
    // The connect queued before the handshake travels behind C2 in the same output, so it is
    // handed up here and must be kept for the count below.
    for (auto& m : p.server.feed(c2AndMore))
        p.atServer.push_back(std::move(m));
    EXPECT_TRUE(p.client.isOpen());
    EXPECT_TRUE(p.server.isOpen());

    p.client.send(command("createStream", 2));
    p.server.send(command("_result", 1));
    p.pump();
    // the queued connect went out after the handshake, before createStream
    ASSERT_EQ(p.atServer.size(), 2u);
    CommandMessage c;
    ASSERT_TRUE(CommandMessage::decode(p.atServer[0].payload, c));
    EXPECT_EQ(c.name, "connect");
    ASSERT_TRUE(CommandMessage::decode(p.atServer[1].payload, c));
    EXPECT_EQ(c.name, "createStream");
    ASSERT_EQ(p.atClient.size(), 1u);
}

TEST(RtmpSession, AnswersPingsPeerBandwidthAndAcknowledges)
{
    Pair p;
    p.open();
    p.server.sendUserControl(PingRequest, 0x01020304);
    p.server.sendPeerBandwidth(5000, RtmpSession::HardLimit);
    // Asks the client to acknowledge after every 3000 bytes it receives.
    p.server.sendControl(WindowAckSize, 3000);
    p.pump();

    // the client answered the ping and the bandwidth; the server core hands both up
    std::vector<QByteArray> controls;
    for (const auto& m : p.atServer)
        controls.push_back(QByteArray(1, char(m.type)) + m.payload);
    // The client's answer to the bandwidth is a window size, which does not appear in atServer; it
    // is checked on the wire further down.
    ASSERT_EQ(controls.size(), 1u); // the ping response is a user control message
    EXPECT_EQ(controls[0], hex("04 0007 01020304"));

    // 3000 bytes more from the server: one acknowledgement carrying the bytes received
    RtmpMessage video;
    video.type = Video;
    video.streamId = 1;
    // The payload alone exceeds the window of 3000 and stays below twice that, so exactly one
    // acknowledgement is due.
    video.payload = QByteArray(3200, 'v');
    p.server.send(video);
    const QByteArray bytes = p.server.takeOutput();
    p.fromClient.clear();
    p.client.feed(bytes);
    p.takeClientOutput();
    const quint64 received = p.client.bytesReceived();
    ASSERT_EQ(p.fromClient.size(), 1u);
    EXPECT_EQ(p.fromClient[0].type, Acknowledgement);
    EXPECT_EQ(p.fromClient[0].payload.toHex().toStdString(),
              QByteArray::number(quint32(received), 16).rightJustified(8, '0').toStdString());

    // and the answers to the bandwidth and ping seen on the wire
    p.fromClient.clear();
    p.server.sendControl(SetPeerBandwidth, 6000);
    p.server.sendUserControl(PingRequest, 9);
    p.pump();
    ASSERT_GE(p.fromClient.size(), 2u);
    EXPECT_EQ(p.fromClient[0].type, WindowAckSize);
    // 0x1770 is 6000, the bandwidth just sent.
    EXPECT_EQ(p.fromClient[0].payload, hex("00001770"));
    EXPECT_EQ(p.fromClient[1].type, UserControl);
    EXPECT_EQ(p.fromClient[1].payload, hex("0007 00000009"));
}

TEST(RtmpSession, ADynamicPeerBandwidthCountsOnlyRightAfterAHardOne)
{
    Pair p;
    p.open();
    // The steps share one session and their order matters, because whether a dynamic limit counts
    // depends on the limit before it. Each window is different, so an answer can be matched to its
    // step.
    struct Step {
        quint32 window;
        RtmpSession::LimitType limit;
        bool answered;
    } steps[] = {
        {5000, RtmpSession::DynamicLimit, false}, // nothing hard before it
        {7000, RtmpSession::SoftLimit, true},
        {8000, RtmpSession::DynamicLimit, false}, // after a soft one
        {9000, RtmpSession::HardLimit, true},
        {10000, RtmpSession::DynamicLimit, true},
        {11000, RtmpSession::DynamicLimit, true}, // the one before stood for a hard one
    };
    for (const Step& step : steps) {
        p.fromClient.clear();
        p.server.sendPeerBandwidth(step.window, step.limit);
        p.pump();
        // The answer carries the window as four bytes: 7000 becomes 00001b58.
        const bool answered = p.fromClient.size() == 1 && p.fromClient[0].type == WindowAckSize
            && p.fromClient[0].payload == QByteArray::fromHex(QByteArray::number(step.window, 16).rightJustified(8, '0'));
        EXPECT_EQ(answered, step.answered) << step.window;
        EXPECT_LE(p.fromClient.size(), 1u) << step.window;
    }
}

TEST(RtmpSession, APayloadTooLongForTheLengthFieldIsRefused)
{
    Pair p;
    p.open();
    RtmpMessage video;
    video.type = Video;
    video.streamId = 1;
    video.chunkStreamId = VideoChunkStream;
    video.payload = QByteArray(ChunkWriter::kMaxPayload + 1, 'v');
    EXPECT_FALSE(p.client.send(video));
    EXPECT_FALSE(p.client.hasOutput()); // no part of it went out
    // Now exactly the largest payload allowed, which must arrive whole.
    video.payload.chop(1);
    EXPECT_TRUE(p.client.send(video));
    p.pump();
    ASSERT_EQ(p.atServer.size(), 1u);
    EXPECT_EQ(p.atServer[0].payload.size(), ChunkWriter::kMaxPayload);

    // also while the handshake is still going on
    RtmpSession early(RtmpSession::Role::Client);
    early.start();
    // Back to one byte too many. The refusal has to come from send() itself, not later when
    // waiting messages go out.
    video.payload.append('v');
    EXPECT_FALSE(early.send(video));
}

TEST(RtmpSession, BadInputEndsTheSession)
{
    struct Case {
        const char* what;
        QByteArray afterHandshake;
        const char* error;
    } cases[] = {
        {"unknown message type", hex("03 000000 000001 07 00000000 00"), "unknown message type 7"},
        {"message type 0", hex("02 000000 000001 00 00000000 00"), "unknown message type 0"},
        {"message type 255", hex("03 000000 000001 ff 00000000 00"), "unknown message type 255"},
        {"chunk size 0", hex("02 000000 000004 01 00000000 00000000"), "Set Chunk Size 0 out of range"},
        {"chunk size 2^31", hex("02 000000 000004 01 00000000 80000000"), "Set Chunk Size 2147483648 out of range"},
        {"ping cut short", hex("02 000000 000003 04 00000000 000601"), "ping request cut short"},
        {"user control cut short", hex("02 000000 000001 04 00000000 00"), "user control message cut short"},
        {"window size cut short", hex("02 000000 000002 05 00000000 0001"), "Window Acknowledgement Size cut short"},
    };
    for (const auto& c : cases) {
        Pair p;
        p.open();
        ASSERT_TRUE(p.client.isOpen());
        // Fed past the server core, which need not be able to produce such input.
        p.client.feed(c.afterHandshake);
        EXPECT_TRUE(p.client.failed()) << c.what;
        EXPECT_EQ(p.client.error().toStdString(), c.error) << c.what;
    }

    // A command, data or shared-object message is decoded into values many times its size, so
    // one past the limit ends the session; media of that size passes.
    for (quint8 type : {CommandAmf0, SharedObjectAmf0, DataAmf0, CommandAmf3, Audio, Video}) {
        Pair p;
        p.open();
        // The message at the limit goes first and must be handed up even for the types where the
        // next one, a byte longer, ends the session. That is why one message is expected there and
        // two for media.
        for (qsizetype size : {RtmpSession::kMaxValueMessageBytes, RtmpSession::kMaxValueMessageBytes + 1}) {
            RtmpMessage m;
            m.type = type;
            m.streamId = 1;
            m.payload = QByteArray(size, '\5');
            p.server.send(m);
        }
        p.pump();
        const bool media = type == Audio || type == Video;
        EXPECT_EQ(p.client.failed(), !media) << int(type);
        ASSERT_EQ(p.atClient.size(), media ? 2u : 1u) << int(type);
        EXPECT_EQ(p.atClient.front().payload.size(), RtmpSession::kMaxValueMessageBytes);
    }

    RtmpSession client(RtmpSession::Role::Client);
    client.start();
    // A version byte of 6 where 3 is expected, followed by a full block of 1536 bytes, so that the
    // version is the fault and not a lack of data.
    client.feed(QByteArray(1, char(6)) + QByteArray(1536, '\0'));
    EXPECT_TRUE(client.failed());
    EXPECT_EQ(client.error(), "peer asked for RTMP version 6");
}
