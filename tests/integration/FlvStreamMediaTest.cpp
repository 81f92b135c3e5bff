// Our client end to end against nginx: a camera and a microphone published, played back by a
// second connection of our client as pictures and sound, live and from a recording.
#include "FlvChecks.h"
#include "FlvFile.h"
#include "NginxRtmpFixture.h"
#include "TestRtmpServerProcess.h"
#include "platform/desktop/DesktopMedia.h"
#include "platform/desktop/DesktopRuntime.h"
#include "platform/rtmp/FlvAudioDecoder.h"
#include "platform/rtmp/FlvAudioEncoder.h"
#include "platform/rtmp/FlvTestPatternCamera.h"
#include "platform/sim/SimCamera.h"
#include "platform/sim/SimMicrophone.h"
#include "platform/sim/SimSoundOutput.h"
#include <gtest/gtest.h>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

using namespace platform;
using flvchecks::expectBars;
using flvchecks::rms;

namespace {

// One device: its media client, a connection and one stream, as the application holds them.
struct Peer {
    std::unique_ptr<DesktopMedia> media;
    std::shared_ptr<IMediaConnection> connection;
    std::shared_ptr<IMediaStream> stream;
    QStringList connectionCodes;
    QStringList streamCodes;
};

// What the player shows and what its sound output was given, pulled as a device would.
struct Seen {
    int pictures = 0;
    QImage last;
    QVector<float> left; // the left channel of every block pulled
};

// The tone's pitch from its rising zero crossings, with a margin against noise. Gaps where the
// output found nothing queued are left out: they show in the amount of sound, not its pitch.
double pitchHz(const QVector<float>& samples, int rate)
{
    int crossings = 0;
    qsizetype sounding = 0;
    bool low = false;
    for (float v : samples) {
        if (v != 0.0f)
            ++sounding;
        if (v < -0.05f)
            low = true;
        else if (low && v > 0.05f) {
            ++crossings;
            low = false;
        }
    }
    return sounding ? crossings * double(rate) / sounding : 0;
}

// How long the pulled sound sounded, gaps left out.
double soundSeconds(const QVector<float>& samples)
{
    return double(std::count_if(samples.begin(), samples.end(), [](float v) { return v != 0.0f; }))
           / FlvAudioDecoder::kOutputRate;
}

// The loud stretch at the end of what was pulled: the blocks after the sound had started.
QVector<float> lastSeconds(const QVector<float>& left, double seconds)
{
    const qsizetype n = std::min<qsizetype>(left.size(), qsizetype(seconds * FlvAudioDecoder::kOutputRate));
    return left.mid(left.size() - n);
}

class FlvStreamMediaTest : public ::testing::Test {
protected:
    static constexpr double kToneHz = 440;

    void SetUp() override
    {
        if (NginxRtmpFixture::mayBeSkipped())
            GTEST_SKIP() << "nginx with its RTMP module is not installed";
        ASSERT_TRUE(nginx.start()) << nginx.error().toStdString();
        runtime = std::make_unique<DesktopRuntime>(DesktopRuntime::Options{24, storage.path(), false});
        install(runtime.get());
    }

    void TearDown() override
    {
        if (!runtime)
            return;
        stopWatching();
        stopSource();
        peers.clear();
        waitFor([] { return false; }, 100); // the streams' queued stop notices
        camera.reset();
        microphone.reset();
        install(nullptr);
        runtime.reset();
    }

    static bool waitFor(const std::function<bool()>& done, int timeoutMs = 5000)
    {
        return TestRtmpServerProcess::waitFor(done, timeoutMs);
    }

    Peer& connect(const QString& application)
    {
        auto peer = std::make_unique<Peer>();
        peer->media = std::make_unique<DesktopMedia>(&runtime->scheduler(), &sound);
        peer->connection = peer->media->createConnection();
        peer->connection->status.connect([p = peer.get()](const MediaStatus& s) { p->connectionCodes << s.code; });
        peer->connection->setClientHandler([](const QString&, const QVariantList&) { return MediaValue(); });
        peer->connection->connect(nginx.url(application), {QStringLiteral("devkey")});
        EXPECT_TRUE(waitFor([&] { return !peer->connectionCodes.isEmpty(); }));
        EXPECT_EQ(peer->connectionCodes.value(0), "NetConnection.Connect.Success") << nginx.errorLog().toStdString();
        peer->stream = peer->media->createStream(*peer->connection);
        EXPECT_TRUE(peer->stream);
        peer->stream->status.connect([p = peer.get()](const MediaStatus& s) { p->streamCodes << s.code; });
        peers.push_back(std::move(peer));
        return *peers.back();
    }

    // The camera at the capture mode the station uses, and a microphone that hears a tone,
    // delivered in blocks as they would be captured.
    void startSource(MicCodec codec, int rateKHz)
    {
        camera = std::make_shared<FlvTestPatternCamera>();
        camera->setMode(640, 480, 12);
        camera->setQuality(0, 75);
        camera->start();
        microphone = std::make_shared<SimMicrophone>(50);
        microphone->setCodec(codec);
        microphone->setRate(rateKHz);
        const int rate = FlvAudioEncoder::hzForKHz(rateKHz);
        const std::int64_t startMs = runtime->scheduler().nowMs();
        toneTimer = runtime->scheduler().setInterval(40, [this, rate, startMs, sent = std::int64_t(0)]() mutable {
            const std::int64_t due = (runtime->scheduler().nowMs() - startMs) * rate / 1000;
            QVector<float> block;
            for (; sent < due; ++sent)
                block.append(0.5f * float(std::sin(2 * M_PI * kToneHz * double(sent) / rate)));
            microphone->deliver(block);
        });
    }

    void stopSource()
    {
        if (toneTimer)
            runtime->scheduler().cancel(std::exchange(toneTimer, 0));
        if (camera)
            camera->stop();
    }

    void publish(Peer& peer, const QString& name, PublishMode mode)
    {
        peer.stream->setBufferTime(0);
        peer.stream->attachCamera(camera);
        peer.stream->attachAudio(microphone);
        peer.stream->publish(name, mode);
    }

    // The newest generated sound still playing: the player's.
    SoundChannelId playerSound() const
    {
        const auto& all = sound.started();
        for (auto it = all.crbegin(); it != all.crend(); ++it)
            if (it->resource.isEmpty() && sound.isPlaying(it->id))
                return it->id;
        return 0;
    }

    void watch(Peer& peer)
    {
        seen = {};
        peer.stream->frameChanged.connect([this, s = peer.stream.get()] {
            ++seen.pictures;
            seen.last = s->currentFrame();
        });
        // 8192 frames a little slower than they play, so that each block is full.
        const TimerId puller = runtime->scheduler().setInterval(200, [this] {
            const SoundChannelId id = playerSound();
            if (!id)
                return;
            const QVector<float> block = sound.pull(id, 8192);
            for (qsizetype i = 0; i < block.size(); i += 2)
                seen.left.append(block[i]);
        });
        pullers.push_back(puller);
    }

    void stopWatching()
    {
        for (TimerId id : pullers)
            runtime->scheduler().cancel(id);
        pullers.clear();
    }

    NginxRtmpFixture nginx;
    QTemporaryDir storage;
    std::unique_ptr<DesktopRuntime> runtime;
    SimSoundOutput sound; // the players' output
    Seen seen;
    std::vector<std::unique_ptr<Peer>> peers;
    std::shared_ptr<FlvTestPatternCamera> camera;
    std::shared_ptr<SimMicrophone> microphone;
    TimerId toneTimer = 0;
    std::vector<TimerId> pullers;
};

} // namespace

TEST_F(FlvStreamMediaTest, LiveStreamReachesOurPlayerWithPicturesAndSound)
{
    struct Case {
        const char* name;
        MicCodec codec;
        int rateKHz;
        bool playerFirst;
    };
    // A player that joins a running stream waits for its next key picture; one that waits for
    // the publisher gets the stream from its start.
    const Case cases[] = {
        {"speex-publisher-first", MicCodec::Speex, 44, false},
        {"nellymoser-player-first", MicCodec::Nellymoser, 44, true},
        {"nellymoser16-publisher-first", MicCodec::Nellymoser, 16, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        startSource(c.codec, c.rateKHz);
        Peer& publisher = connect(QStringLiteral("live"));
        Peer& player = connect(QStringLiteral("live"));
        ASSERT_TRUE(publisher.stream && player.stream);
        watch(player);
        if (c.playerFirst) {
            player.stream->play(name);
            ASSERT_TRUE(waitFor([&] { return player.streamCodes.contains("NetStream.Play.Start"); }));
            waitFor([] { return false; }, 500);
            EXPECT_EQ(seen.pictures, 0);
        }
        publish(publisher, name, PublishMode::Live);
        ASSERT_TRUE(waitFor([&] { return publisher.streamCodes.contains("NetStream.Publish.Start"); }))
            << publisher.streamCodes.join(' ').toStdString();
        if (!c.playerFirst)
            player.stream->play(name);

        // A key picture comes every 2 s at the latest. A player whose play reaches the server
        // after the stream's first Speex packet decodes without the frames before it: its sound
        // swells in over about half a second. So two seconds of sound, and the pitch from the
        // last one.
        const auto settled = [&] {
            return seen.pictures >= 12 && soundSeconds(seen.left) >= 2.0 && rms(lastSeconds(seen.left, 1.0)) > 0.15;
        };
        ASSERT_TRUE(waitFor(settled, 10000))
            << seen.pictures << " pictures, " << soundSeconds(seen.left) << " s of sound at " << rms(seen.left)
            << " rms\n"
            << nginx.errorLog().toStdString();
        EXPECT_EQ(seen.last.size(), QSize(640, 480));
        expectBars(seen.last);
        EXPECT_NEAR(pitchHz(lastSeconds(seen.left, 1.0), FlvAudioDecoder::kOutputRate), kToneHz, 20);

        // The stream's volume scales what the output is given, from the next block on.
        const qsizetype before = seen.left.size();
        player.stream->setVolume(0);
        ASSERT_TRUE(waitFor([&] { return seen.left.size() >= before + 8192; }));
        EXPECT_EQ(rms(seen.left.mid(before)), 0.0);
        player.stream->setVolume(1);

        // Closing the player ends its sound and its pictures.
        const SoundChannelId channel = playerSound();
        ASSERT_NE(channel, 0u);
        player.stream->close();
        EXPECT_FALSE(sound.isPlaying(channel));
        const int pictures = seen.pictures;
        waitFor([] { return false; }, 300);
        EXPECT_EQ(seen.pictures, pictures);

        stopWatching();
        publisher.stream->close();
        stopSource();
        peers.clear();
    }
}

TEST_F(FlvStreamMediaTest, RecordingKeepsTheTimelineAndPlaysBack)
{
    startSource(MicCodec::Speex, 44);
    Peer& publisher = connect(QStringLiteral("rec"));
    ASSERT_TRUE(publisher.stream);
    // A late start on the clock must not show in the recording: it counts from the publish.
    waitFor([] { return false; }, 700);
    publish(publisher, QStringLiteral("walk"), PublishMode::Record);
    ASSERT_TRUE(waitFor([&] { return publisher.streamCodes.contains("NetStream.Publish.Start"); }));
    waitFor([] { return false; }, 3000);
    publisher.stream->close();
    ASSERT_TRUE(waitFor([&] { return publisher.streamCodes.contains("NetStream.Unpublish.Success"); }));
    stopSource();

    const QList<FlvTag> tags = FlvFile::read(nginx.recordPath(QStringLiteral("walk")));
    ASSERT_FALSE(tags.isEmpty()) << nginx.errorLog().toStdString();
    QList<quint32> video, audio;
    for (const FlvTag& t : tags) {
        if (t.type == FlvFile::kVideo)
            video.append(t.timestampMs);
        else if (t.type == FlvFile::kAudio)
            audio.append(t.timestampMs);
    }
    ASSERT_GE(video.size(), 30);
    ASSERT_GE(audio.size(), 50);
    EXPECT_TRUE(std::is_sorted(video.begin(), video.end()));
    EXPECT_TRUE(std::is_sorted(audio.begin(), audio.end()));
    EXPECT_LT(video.first(), 300u);
    EXPECT_LT(audio.first(), 300u);
    EXPECT_NEAR(double(video.last()), 3000, 400);
    EXPECT_NEAR(double(audio.last()), double(video.last()), 300);
    // Every sample captured is in the recording: its sound lasts as long as its timeline.
    FlvAudioDecoder decoder;
    QVector<float> pcm;
    for (const FlvTag& t : tags)
        if (t.type == FlvFile::kAudio)
            EXPECT_TRUE(decoder.decode(t.payload, &pcm)) << decoder.error().toStdString();
    EXPECT_NEAR(pcm.size() / 2.0 / FlvAudioDecoder::kOutputRate * 1000, double(audio.last() - audio.first()), 150);

    Peer& player = connect(QStringLiteral("vod"));
    ASSERT_TRUE(player.stream);
    watch(player);
    player.stream->play(QStringLiteral("walk"));
    ASSERT_TRUE(waitFor([&] { return seen.pictures >= 24 && rms(lastSeconds(seen.left, 1.0)) > 0.15; }, 8000))
        << seen.pictures << " pictures; " << player.streamCodes.join(' ').toStdString();
    EXPECT_TRUE(player.streamCodes.contains("NetStream.Play.Start"));
    EXPECT_EQ(seen.last.size(), QSize(640, 480));
    expectBars(seen.last);
    EXPECT_NEAR(pitchHz(lastSeconds(seen.left, 1.0), FlvAudioDecoder::kOutputRate), kToneHz, 20);
    stopWatching();
}

// A camera that gives its own planes is published from them: its picture is never asked for
// (no conversion through RGB), and the player still sees what it saw. A camera that gives only
// a picture is the test pattern above.
TEST_F(FlvStreamMediaTest, ACameraThatGivesItsPlanesIsPublishedFromThem)
{
    const VideoPlanes::Layout layouts[] = {VideoPlanes::Layout::Nv12, VideoPlanes::Layout::I420};
    for (const VideoPlanes::Layout layout : layouts) {
        const QString name = layout == VideoPlanes::Layout::Nv12 ? QStringLiteral("nv12") : QStringLiteral("i420");
        SCOPED_TRACE(name.toStdString());
        auto planesCamera = std::make_shared<SimCamera>(QStringLiteral("0"));
        const TimerId frames = runtime->scheduler().setInterval(1000 / 12, [&, i = 0]() mutable {
            planesCamera->setPlanes(VideoPlanes::fromImage(FlvTestPatternCamera::render(640, 480, i++), layout));
        });
        Peer& publisher = connect(QStringLiteral("live"));
        Peer& player = connect(QStringLiteral("live"));
        ASSERT_TRUE(publisher.stream && player.stream);
        watch(player);
        publisher.stream->setBufferTime(0);
        publisher.stream->attachCamera(planesCamera);
        publisher.stream->publish(name, PublishMode::Live);
        ASSERT_TRUE(waitFor([&] { return publisher.streamCodes.contains("NetStream.Publish.Start"); }));
        player.stream->play(name);

        ASSERT_TRUE(waitFor([&] { return seen.pictures >= 12; }, 10000)) << nginx.errorLog().toStdString();
        EXPECT_EQ(seen.last.size(), QSize(640, 480));
        expectBars(seen.last);
        EXPECT_EQ(planesCamera->frameReads(), 0);

        runtime->scheduler().cancel(frames);
        stopWatching();
        publisher.stream->close();
        peers.clear();
    }
}
