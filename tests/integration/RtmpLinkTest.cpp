// A media connection over links that fail the way real ones do: a server that stops reading
// (or an uplink slower than the encoder) and a server that falls silent. Our test server plays
// the failing side, asked for it through the connect argument.
#include "RtmpTestMember.h"
#include "TestRtmpServerProcess.h"
#include "platform/desktop/DesktopMedia.h"
#include "platform/desktop/DesktopScheduler.h"
#include "platform/rtmp/RtmpConnection.h"
#include "platform/rtmp/RtmpStream.h"
#include "platform/sim/SimSoundOutput.h"
#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr int kFrameMs = 40;
constexpr int kKeyEvery = 25; // one key frame a second
constexpr int kVideoBytes = 16 * 1024;
constexpr int kAudioBytes = 200;

QByteArray videoFrame(int i)
{
    QByteArray payload(kVideoBytes, char(i));
    payload[0] = char(i % kKeyEvery == 0 ? 0x12 : 0x22); // key or inter frame, Sorenson H.263
    return payload;
}

class RtmpLinkTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()) << "test server did not start"; }

    std::unique_ptr<RtmpTestMember> connect(DesktopMedia& media, const QString& argument, int linkTimeoutMs = 0,
                                            bool join = true)
    {
        RtmpTestMember::Options options;
        options.argument = argument;
        options.linkTimeoutMs = linkTimeoutMs;
        options.join = join;
        return RtmpTestMember::connect(media, server.url(), options);
    }

    // No codecs: these tests send and count the tags themselves.
    static std::shared_ptr<rtmp::RtmpStream> stream(RtmpTestMember& member, QStringList& codes)
    {
        auto s = rtmp::RtmpStream::create(dynamic_cast<rtmp::RtmpConnection&>(*member.connection));
        s->status.connect([&codes](const MediaStatus& st) { codes << st.code; });
        return s;
    }

    static qint64 queued(RtmpTestMember& member)
    {
        return dynamic_cast<rtmp::RtmpConnection&>(*member.connection).queuedBytes();
    }

    TestRtmpServerProcess server;
    DesktopScheduler scheduler;
    SimSoundOutput sound;
    DesktopMedia mediaA{&scheduler, &sound}, mediaB{&scheduler, &sound};
};

} // namespace

TEST_F(RtmpLinkTest, AServerThatStopsReadingHoldsBackAboutASecondOfMediaAndNoCommand)
{
    auto pub = connect(mediaA, "stall:4000");
    auto sub = connect(mediaB, "devkey");
    ASSERT_TRUE(pub->object && sub->object);
    QStringList pubCodes, playCodes;
    auto publisher = stream(*pub, pubCodes);
    auto player = stream(*sub, playCodes);
    struct Received {
        quint32 timestamp;
        bool key;
    };
    std::vector<Received> video;
    int audio = 0;
    player->mediaReceived.connect([&](quint8 type, quint32 ts, const QByteArray& p) {
        if (type == rtmp::Video)
            video.push_back({ts, !p.isEmpty() && quint8(p[0]) >> 4 == 1});
        else if (type == rtmp::Audio)
            ++audio;
    });
    player->play("42");
    ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return playCodes.contains("NetStream.Play.Start"); }));
    publisher->publish("42", PublishMode::Live);
    ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return pubCodes.contains("NetStream.Publish.Start"); }));

    // the server reads nothing more for 4 s: an encoder's minute goes out as fast as it can
    const int frames = 60 * 1000 / kFrameMs;
    qint64 mostQueued = 0;
    for (int i = 0; i < frames; ++i) {
        const quint32 ts = quint32(i * kFrameMs);
        publisher->sendMedia(rtmp::Video, ts, videoFrame(i));
        publisher->sendMedia(rtmp::Audio, ts, QByteArray(kAudioBytes, char(0xB2)));
        if (i == frames / 2)
            pub->object->setProperty("snapshot", true);
        mostQueued = std::max(mostQueued, queued(*pub));
        QCoreApplication::processEvents();
    }
    const qint64 secondOfMedia = (1000 / kFrameMs + 1) * (kVideoBytes + kAudioBytes);
    EXPECT_LE(mostQueued, secondOfMedia + rtmp::RtmpConnection::kSocketBufferBytes + 2 * kVideoBytes);

    // once it reads again, the command arrives and the last second plays
    ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return sub->object->data().value("snapshot") == true; }, 10000));
    const quint32 last = quint32((frames - 1) * kFrameMs);
    ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return !video.empty() && video.back().timestamp == last; }, 10000));
    EXPECT_EQ(pub->codes, QStringList{"NetConnection.Connect.Success"});

    // what was dropped went in whole runs up to a key frame, so every picture played can be decoded
    EXPECT_LT(video.size(), size_t(frames));
    EXPECT_LT(audio, frames);
    for (size_t i = 1; i < video.size(); ++i)
        if (video[i].timestamp - video[i - 1].timestamp != quint32(kFrameMs))
            EXPECT_TRUE(video[i].key) << "a picture at " << video[i].timestamp << " after a gap from "
                                      << video[i - 1].timestamp;
}

TEST_F(RtmpLinkTest, ALinkThatTakesNothingForTheTimeOutHasFailed)
{
    auto pub = connect(mediaA, "stall", 800, false);
    ASSERT_EQ(pub->codes.value(0), "NetConnection.Connect.Success");
    QStringList pubCodes;
    auto publisher = stream(*pub, pubCodes);
    publisher->publish("42", PublishMode::Live);
    ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return pubCodes.contains("NetStream.Publish.Start"); }));

    // far more than the system buffers, so that the connection itself holds bytes back
    for (int i = 0; i < 2500; ++i) {
        publisher->sendMedia(rtmp::Video, quint32(i * kFrameMs), videoFrame(i));
        QCoreApplication::processEvents();
    }
    ASSERT_GE(queued(*pub), rtmp::RtmpConnection::kSocketBufferBytes);
    ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return pub->codes.size() >= 2; }, 5000));
    EXPECT_EQ(pub->codes, QStringList({"NetConnection.Connect.Success", "NetConnection.Connect.Failed"}));
    EXPECT_FALSE(pub->connection->isConnected());
}

TEST_F(RtmpLinkTest, AServerSilentWhileWeGoOnSendingHasFailed)
{
    const int timeoutMs = 1000;
    auto silent = connect(mediaA, "silent", timeoutMs);
    auto answering = connect(mediaB, "devkey", timeoutMs);
    DesktopMedia mediaC{&scheduler, &sound};
    auto idle = connect(mediaC, "silent", timeoutMs); // joined, then asks nothing
    ASSERT_TRUE(silent->object && answering->object && idle->object);

    // a presence question every 100 ms; only the answering server's come back
    scheduler.setInterval(100, [&] {
        silent->object->send("isReceiverOn", {QString("dev-a")});
        answering->object->send("isReceiverOn", {QString("dev-b")});
    });
    ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return silent->codes.size() >= 2; }, 5000));
    EXPECT_EQ(silent->codes, QStringList({"NetConnection.Connect.Success", "NetConnection.Connect.Failed"}));
    TestRtmpServerProcess::waitFor([] { return false; }, 2 * timeoutMs);
    EXPECT_EQ(answering->codes, QStringList{"NetConnection.Connect.Success"});
    EXPECT_EQ(idle->codes, QStringList{"NetConnection.Connect.Success"});
}
