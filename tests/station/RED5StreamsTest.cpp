#include "StationFixture.h"
#include "platform/sim/SimMediaStream.h"
#include "platform/sim/SimMicrophone.h"
#include "station/SoundsController.h"

using platform::PublishMode;
using platform::SimMediaStream;

namespace {

class RED5Streams : public StationFixture {
protected:
    RED5Streams()
    {
        GLOB::setIsPublisher(true);
        connectRed5();
        joinPeer();
    }
    std::shared_ptr<platform::ICamera> camera() { return sim().cameras().camera(QStringLiteral("0")); }
    static SimMediaStream* sim(const std::shared_ptr<platform::IMediaStream>& s)
    {
        return dynamic_cast<SimMediaStream*>(s.get());
    }
    using StationFixture::sim;
};

TEST_F(RED5Streams, SendStreamPublishesCameraAndSharedMicrophoneUnderThePairId)
{
    auto stream = RED5::sendStream(camera());
    settle();
    ASSERT_NE(sim(stream), nullptr);
    EXPECT_EQ(server().liveMode(kPair), PublishMode::Live);
    EXPECT_EQ(sim(stream)->camera(), camera());
    EXPECT_EQ(sim(stream)->microphone(), SoundsController::mic());
    EXPECT_EQ(sim(stream)->bufferTime(), 0.0);
    // the home station reports a good start to the receiver
    EXPECT_EQ(peer->slotValues().value(RED5::BAD_STREAMNAME), QVariant(false));
}

TEST_F(RED5Streams, RecordStreamRecordsUnderTheGivenName)
{
    RED5::recordStream(camera(), QStringLiteral("rec-7"));
    settle();
    EXPECT_EQ(server().liveMode(QStringLiteral("rec-7")), PublishMode::Record);
    RED5::closeAllStream();
    settle();
    EXPECT_TRUE(server().hasRecording(QStringLiteral("rec-7")));
    EXPECT_TRUE(server().recording(QStringLiteral("rec-7")).video);
    EXPECT_FALSE(server().isLive(QStringLiteral("rec-7")));
}

TEST_F(RED5Streams, SoundStreamPublishesTheSharedMicrophoneWhateverItIsGiven)
{
    auto other = sim().microphones().defaultMicrophone();
    auto stream = RED5::sendSoundStream(other);
    settle();
    EXPECT_TRUE(server().isLive(QStringLiteral("audio42")));
    EXPECT_EQ(sim(stream)->microphone(), SoundsController::mic());
    EXPECT_NE(sim(stream)->microphone(), other);
    EXPECT_EQ(sim(stream)->camera(), nullptr);
    EXPECT_FALSE(server().recording(QStringLiteral("audio42")).video);
}

TEST_F(RED5Streams, BadNameDropsThePublisherAndTellsTheReceiver)
{
    peer->write(RED5::STREAMING_COMMAND, true);
    peer->write(RED5::HOMESTATION_ANDROID, QStringLiteral("isAndroidPhone"));
    peer->publish(kPair); // somebody else holds the name
    settle();

    auto first = RED5::sendStream(camera());
    settle();
    EXPECT_EQ(RED5::publishingStream(), nullptr);
    const auto held = server().slotsOf(kObject);
    EXPECT_EQ(held.value(RED5::BAD_STREAMNAME), QVariant(true));
    EXPECT_FALSE(held.contains(RED5::STREAMING_COMMAND));
    EXPECT_FALSE(held.contains(RED5::HOMESTATION_ANDROID));

    peer->close();
    settle();
    auto second = RED5::sendStream(camera());
    settle();
    EXPECT_NE(second, first);
    EXPECT_TRUE(server().isLive(kPair));
    EXPECT_EQ(server().slotsOf(kObject).value(RED5::BAD_STREAMNAME), QVariant(false));
}

TEST_F(RED5Streams, ClosingOnlyThePlayingStreamLeavesThePublishRunning)
{
    peer->publish(QStringLiteral("audio42"), PublishMode::Live, false);
    auto out = RED5::sendStream(camera());
    auto in = RED5::playStream(QStringLiteral("audio42"));
    settle();
    RED5::closeAllStream(false, true);
    settle();
    EXPECT_TRUE(server().isLive(kPair));
    EXPECT_TRUE(server().players(QStringLiteral("audio42")).isEmpty());
    // both stay made for the next use
    EXPECT_EQ(RED5::playingStream(), in);
    EXPECT_EQ(RED5::publishingStream(), out);

    RED5::closeAllStream(true, false);
    settle();
    EXPECT_FALSE(server().isLive(kPair));
    EXPECT_EQ(sim(out)->camera(), nullptr);
    EXPECT_EQ(server().slotsOf(kObject).value(RED5::BAD_STREAMNAME), QVariant(false));
}

// Each row: the role, a code, and the flags after it. Rows that must change nothing start from
// both flags set and expect them still set.
struct StatusCase {
    bool homeStation;
    const char* code;
    bool changes;
    bool ready;
    bool stopped;
};

class RED5StreamStatus : public StationFixture, public testing::WithParamInterface<StatusCase> {};

TEST_P(RED5StreamStatus, SetsThePlayFlagsOnlyOutsideTheHomeStation)
{
    const StatusCase c = GetParam();
    GLOB::setIsPublisher(c.homeStation);
    connectRed5();
    auto stream = RED5::playStream(QStringLiteral("nothing-published"));
    settle();
    RED5::streamReady = c.changes ? !c.ready : true;
    RED5::streamStopped = c.changes ? !c.stopped : true;
    dynamic_cast<SimMediaStream*>(stream.get())->injectStatus(QString::fromLatin1(c.code));
    settle();
    EXPECT_EQ(RED5::streamReady, c.ready);
    EXPECT_EQ(RED5::streamStopped, c.stopped);
    if (!c.homeStation)
        EXPECT_FALSE(server().slotsOf(kObject).contains(RED5::BAD_STREAMNAME));
}

INSTANTIATE_TEST_SUITE_P(Codes, RED5StreamStatus,
                         testing::Values(StatusCase{false, "NetStream.Video.DimensionChange", true, true, false},
                                         StatusCase{false, "NetStream.Play.Stop", true, false, true},
                                         StatusCase{false, "NetStream.Play.UnpublishNotify", true, false, true},
                                         StatusCase{false, "NetStream.Publish.Start", false, true, true},
                                         StatusCase{false, "NetStream.Publish.BadName", false, true, true},
                                         StatusCase{true, "NetStream.Video.DimensionChange", false, true, true},
                                         StatusCase{true, "NetStream.Play.Stop", false, true, true}));

TEST_F(RED5Streams, ReceiverSeesItsOwnCloseAsPlayStopAndTheUnpublishOfThePeer)
{
    GLOB::setIsPublisher(false);
    auto live = peer->publish(kPair);
    RED5::playStream(kPair);
    settle();
    EXPECT_TRUE(RED5::streamReady);
    live->close();
    settle();
    EXPECT_TRUE(RED5::streamStopped);

    live = peer->publish(kPair);
    RED5::playStream(kPair);
    settle();
    EXPECT_TRUE(RED5::streamReady);
    RED5::closeAllStream(false, true);
    settle();
    EXPECT_FALSE(RED5::streamReady);
    EXPECT_TRUE(RED5::streamStopped);
}

TEST_F(RED5Streams, CloseRed5EndsBothStreamsWithoutReportingThem)
{
    GLOB::setIsPublisher(false);
    peer->publish(kPair);
    auto in = RED5::playStream(kPair);
    in->setVolume(0.2);
    RED5::sendSoundStream(nullptr);
    settle();
    ASSERT_TRUE(RED5::streamReady);
    RED5::closeRed5();
    settle();
    EXPECT_TRUE(RED5::streamReady); // no "NetStream.Play.Stop" came through
    EXPECT_FALSE(server().isLive(QStringLiteral("audio42")));
    EXPECT_EQ(sim(in)->volume(), 1.0);
    EXPECT_EQ(RED5::playingStream(), nullptr);
    EXPECT_EQ(RED5::publishingStream(), nullptr);
}

} // namespace
