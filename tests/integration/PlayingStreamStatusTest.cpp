// What a playing stream of our client says about its picture, through our RTMP test server: the
// player reports "NetStream.Video.DimensionChange" once it has decoded a first picture, again
// when the picture's size changes and for each new publisher of the name, and never for sound.
#include "TestRtmpServerProcess.h"
#include "platform/desktop/DesktopMedia.h"
#include "platform/desktop/DesktopRuntime.h"
#include "platform/rtmp/FlvTestPatternCamera.h"
#include "platform/sim/SimMicrophone.h"
#include "platform/sim/SimSoundOutput.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

const QString kDimensionChange = QStringLiteral("NetStream.Video.DimensionChange");

// One client of the server with its connection and stream. Each status adds one entry to both
// lists, so an index found in codes also finds the picture size at that moment.
struct Member {
    std::shared_ptr<IMediaConnection> connection;
    std::shared_ptr<IMediaStream> stream;
    QStringList codes;
    // the size of the stream's picture when each status arrived
    QList<QSize> pictureAtStatus;
};

class PlayingStreamStatusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start()) << "the RTMP test server did not start";
        runtime = std::make_unique<DesktopRuntime>(DesktopRuntime::Options{24, storage.path(), false});
        install(runtime.get());
        media = std::make_unique<DesktopMedia>(&runtime->scheduler(), &sound);
        camera = std::make_shared<FlvTestPatternCamera>();
        camera->setMode(320, 240, 12);
        camera->setQuality(0, 75);
        microphone = std::make_shared<SimMicrophone>(50);
    }

    // Runs even when an assertion in SetUp failed, hence the check for a runtime that was never
    // created. The order matters: connections close and members go first, then the media, which
    // holds a pointer to the runtime's scheduler, and the runtime last, once it is no longer
    // installed.
    void TearDown() override
    {
        if (!runtime)
            return;
        camera->stop();
        for (auto& m : members)
            m->connection->close();
        members.clear();
        // The condition is never true, so this waits out the full 100 ms.
        TestRtmpServerProcess::waitFor([] { return false; }, 100);
        media.reset();
        install(nullptr);
        runtime.reset();
    }

    Member& join()
    {
        auto m = std::make_unique<Member>();
        m->connection = media->createConnection();
        QStringList connection;
        m->connection->status.connect([&connection](const MediaStatus& s) { connection << s.code; });
        m->connection->setClientHandler([](const QString&, const QVariantList&) { return MediaValue(); });
        m->connection->connect(server.url(), {QStringLiteral("key")});
        // The ASSERT macros return without a value and cannot be used in a function that returns a
        // reference, so a failed connection is only recorded here.
        EXPECT_TRUE(TestRtmpServerProcess::waitFor([&] { return !connection.isEmpty(); }));
        EXPECT_EQ(connection.value(0), "NetConnection.Connect.Success");
        m->connection->status.disconnectAll();
        m->stream = media->createStream(*m->connection);
        // The raw pointer stays valid while the vector grows, because each member lives in its own
        // allocation; the returned reference relies on this too.
        m->stream->status.connect([p = m.get()](const MediaStatus& s) {
            p->codes << s.code;
            p->pictureAtStatus << p->stream->currentFrame().size();
        });
        members.push_back(std::move(m));
        return *members.back();
    }

    static int count(const Member& m, const QString& code) { return int(m.codes.count(code)); }

    // Keeps the camera and the microphone going for a while.
    void run(int ms)
    {
        // Sound is delivered only during this call: the timer is cancelled before it returns.
        const TimerId t = runtime->scheduler().setInterval(40, [this] { microphone->deliver(QVector<float>(3528, 0.2f)); });
        TestRtmpServerProcess::waitFor([] { return false; }, ms);
        runtime->scheduler().cancel(t);
    }

    TestRtmpServerProcess server;
    QTemporaryDir storage;
    std::unique_ptr<DesktopRuntime> runtime;
    SimSoundOutput sound;
    std::unique_ptr<DesktopMedia> media;
    std::shared_ptr<FlvTestPatternCamera> camera;
    std::shared_ptr<SimMicrophone> microphone;
    std::vector<std::unique_ptr<Member>> members;
};

} // namespace

// Follows the count of reports through one playing stream: 0 before anything is published, 1 after
// the first picture, 2 after the size change and 3 after publishing again.
TEST_F(PlayingStreamStatusTest, ThePlayerReportsItsFirstPictureAndEachNewSize)
{
    Member& publisher = join();
    Member& player = join();
    player.stream->setBufferTime(0);
    // Playing starts before the name has a publisher, so a report at this point could not come
    // from a picture.
    player.stream->play(QStringLiteral("pair-1"));
    ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return player.codes.contains("NetStream.Play.Start"); }));
    EXPECT_EQ(count(player, kDimensionChange), 0) << "no picture yet";

    publisher.stream->attachCamera(camera);
    publisher.stream->attachAudio(microphone);
    publisher.stream->publish(QStringLiteral("pair-1"), PublishMode::Live);
    camera->start();
    ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return count(player, kDimensionChange) > 0; }, 5000))
        << player.codes.join(' ').toStdString();
    const qsizetype first = player.codes.indexOf(kDimensionChange);
    EXPECT_EQ(player.pictureAtStatus.value(first), QSize(320, 240)) << "the picture is on the stream when it is told";
    // Leaves time for more pictures of the same size, so that a report for every picture would
    // show up as a count above 1.
    run(1500);
    EXPECT_EQ(count(player, kDimensionChange), 1) << "pictures of the same size are not told again";

    camera->setMode(640, 480, 12);
    ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return count(player, kDimensionChange) == 2; }, 5000));
    EXPECT_EQ(player.pictureAtStatus.value(player.codes.lastIndexOf(kDimensionChange)), QSize(640, 480));

    // The same publisher again, after the name was free for a moment: a new first picture.
    publisher.stream->close();
    // Publishing again waits until the player has heard of the end. The camera still has its 640
    // by 480 mode, so the third report comes from the new publisher and not from a new size.
    ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return player.codes.contains("NetStream.Play.UnpublishNotify"); }));
    publisher.stream->publish(QStringLiteral("pair-1"), PublishMode::Live);
    ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return count(player, kDimensionChange) == 3; }, 5000))
        << player.codes.join(' ').toStdString();
}

// The check that sound was started matters as much as the zero count: without it the test would
// also pass if no media had reached the player.
TEST_F(PlayingStreamStatusTest, SoundAloneNeverReportsAPicture)
{
    Member& publisher = join();
    Member& player = join();
    publisher.stream->attachAudio(microphone);
    publisher.stream->publish(QStringLiteral("audio-1"), PublishMode::Live);
    ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return publisher.codes.contains("NetStream.Publish.Start"); }));
    player.stream->play(QStringLiteral("audio-1"));
    // The microphone delivers only inside run(), so this is the time in which the player gets its
    // sound.
    run(1500);
    ASSERT_TRUE(player.codes.contains("NetStream.Play.Start"));
    EXPECT_FALSE(sound.started().isEmpty()) << "the sound was played";
    EXPECT_EQ(count(player, kDimensionChange), 0);
}
