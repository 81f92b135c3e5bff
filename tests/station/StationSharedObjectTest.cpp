#include "StationFixture.h"
#include "station/HomeStationCameraKind.h"
#include "station/HomeStationKind.h"
#include <cmath>
#include <functional>
#include <limits>

using platform::SlotMap;

namespace {

class StationSharedObject : public StationFixture {
protected:
    QList<SlotMap> syncs;
    StationSharedObject()
    {
        RED5::soSyncCallback = [this](const SlotMap& all) { syncs << all; };
    }
};

TEST_F(StationSharedObject, BothStationsSeeEachOthersWritesAndTheirOwn)
{
    connectRed5();
    joinPeer();
    syncs.clear();
    const int peerSyncs = peer->syncs().size();

    RED5::sendSnapshotCommand();
    settle();
    ASSERT_EQ(syncs.size(), 1);
    EXPECT_EQ(syncs.last().value(RED5::SNAPSHOT_COMMAND), QVariant(true));
    ASSERT_EQ(peer->syncs().size(), peerSyncs + 1);
    EXPECT_EQ(peer->slotValues().value(RED5::SNAPSHOT_COMMAND), QVariant(true));

    peer->reset(RED5::SNAPSHOT_COMMAND);
    peer->write(RED5::ORIENTATION_COMMAND, QStringLiteral("rotatedLeft"));
    settle();
    ASSERT_EQ(syncs.size(), 3);
    // every sync carries the whole set
    EXPECT_FALSE(syncs.last().contains(RED5::SNAPSHOT_COMMAND));
    EXPECT_EQ(syncs.last().value(RED5::ORIENTATION_COMMAND), QVariant(QStringLiteral("rotatedLeft")));
}

TEST_F(StationSharedObject, ACommandWrittenWhileTheHomeStationIsAwayIsSeenAtItsNextJoin)
{
    joinPeer();
    peer->write(RED5::SNAPSHOT_COMMAND, true);
    settle();
    EXPECT_TRUE(syncs.isEmpty());

    connectRed5();
    ASSERT_EQ(syncs.size(), 1);
    EXPECT_EQ(syncs.first().value(RED5::SNAPSHOT_COMMAND), QVariant(true));
}

TEST_F(StationSharedObject, SlotsOutliveReconnectsAndServerRestarts)
{
    connectRed5();
    RED5::setOrientation(QStringLiteral("upsideDown"));
    RED5::setCamsList({QStringLiteral("0"), QStringLiteral("1")});
    settle();
    RED5::closeRed5();
    server().restart();
    syncs.clear();

    connectRed5();
    ASSERT_EQ(syncs.size(), 1);
    EXPECT_EQ(syncs.first().value(RED5::ORIENTATION_COMMAND), QVariant(QStringLiteral("upsideDown")));
    EXPECT_EQ(syncs.first().value(RED5::CAMS_COMMAND), QVariant(QStringList{QStringLiteral("0"), QStringLiteral("1")}));
}

TEST_F(StationSharedObject, AnUnchangedWriteIsNoChange)
{
    connectRed5();
    syncs.clear();
    RED5::zoomEndNumber(3);
    RED5::zoomEndNumber(3);
    RED5::synchronizeWebspeed(std::numeric_limits<double>::quiet_NaN());
    RED5::synchronizeWebspeed(std::numeric_limits<double>::quiet_NaN());
    settle();
    EXPECT_EQ(syncs.size(), 2);
    EXPECT_EQ(server().history(kObject).size(), 2);

    // minus zero is written as zero: the later zero is the same value
    RED5::zoomEndNumber(-0.0);
    RED5::zoomEndNumber(0.0);
    settle();
    EXPECT_EQ(syncs.size(), 3);
    EXPECT_FALSE(std::signbit(server().slotsOf(kObject).value(RED5::ZOOMEND_NUMBER).toDouble()));
}

TEST_F(StationSharedObject, WritersPutTheirValueInTheirSlot)
{
    struct Row {
        std::function<void()> write;
        QString slot;
        QVariant value;
    };
    const QList<Row> rows = {
        {[] { RED5::sendStreamingCommand(); }, RED5::STREAMING_COMMAND, true},
        {[] { RED5::sendRecordStreamingCommand(QStringLiteral("rec-1")); }, RED5::STREAMING_RECORD_COMMAND, QStringLiteral("rec-1")},
        {[] { RED5::sendSnapshotCommand(); }, RED5::SNAPSHOT_COMMAND, true},
        {[] { RED5::setAudioStream(false); }, RED5::LISTEN_AUDIO_COMMAND, false},
        {[] { RED5::setCamsList({QStringLiteral("1")}); }, RED5::CAMS_COMMAND, QStringList{QStringLiteral("1")}},
        {[] { RED5::zoomEndNumber(-4); }, RED5::ZOOMEND_NUMBER, -4.0},
        {[] { RED5::setQuality(true); }, RED5::HQ_COMMAND, true},
        {[] { RED5::remoteLogoutStation(); }, RED5::REMOTE_LOGOUT_STATION_COMMAND, false},
        {[] { RED5::setNewActivity(QStringLiteral(" - 17")); }, RED5::NEW_ACTIVITY_COMMAND, QStringLiteral(" - 17")},
        {[] { RED5::createdImage(QStringLiteral("/a/b.jpg")); }, RED5::LAST_SNAPSHOT_COMMAND, QStringLiteral("/a/b.jpg")},
        {[] { RED5::notifyVideoRecorded(true); }, RED5::LAST_VIDEORECORD_COMMAND, true},
        {[] { RED5::badStreamName(true); }, RED5::BAD_STREAMNAME, true},
        {[] { RED5::setCamNumber(2); }, RED5::CAM_NUMBER, 2.0},
        {[] { RED5::setHomestationAndroid(HomeStationKind::isAndroidTablet); }, RED5::HOMESTATION_ANDROID, QStringLiteral("isAndroidTablet")},
        {[] { RED5::setHomestationAndroidCamera(HomeStationCameraKind::frontCam); }, RED5::HOMESTATION_ANDROID_CAMERA, QStringLiteral("frontCam")},
        {[] { RED5::autonoise(true); }, RED5::AUTONOISE_COMMAND, true},
        {[] { RED5::setOrientation(QStringLiteral("rotatedRight")); }, RED5::ORIENTATION_COMMAND, QStringLiteral("rotatedRight")},
        {[] { RED5::ReceiverDesktop(1); }, RED5::RECEIVER_DESKTOP_MAC, 1.0},
        {[] { RED5::synchronizeWebspeed(12.5); }, RED5::SYNCHRONIZE_WEBSPEED, 12.5},
    };
    connectRed5();
    for (const Row& row : rows) {
        row.write();
        settle();
        EXPECT_TRUE(platform::sameMediaValue(server().slotsOf(kObject).value(row.slot), row.value))
            << row.slot.toStdString();
    }
    EXPECT_EQ(RED5::recordingStreamName, QStringLiteral("rec-1"));

    RED5::resetCommand(RED5::SNAPSHOT_COMMAND);
    settle();
    EXPECT_FALSE(server().slotsOf(kObject).contains(RED5::SNAPSHOT_COMMAND));
}

TEST_F(StationSharedObject, WritesWithoutAJoinedObjectAreDropped)
{
    RED5::sendSnapshotCommand(); // never joined in this run
    settle();
    EXPECT_TRUE(server().history(kObject).isEmpty());

    connectRed5();
    RED5::closeRed5();
    RED5::sendStreamingCommand();
    settle();
    EXPECT_FALSE(server().slotsOf(kObject).contains(RED5::STREAMING_COMMAND));
}

TEST_F(StationSharedObject, CloseFirstSendsTheWritesAlreadyMade)
{
    connectRed5();
    joinPeer();
    RED5::notifyVideoRecorded(false);
    RED5::resetCommand(RED5::STREAMING_COMMAND);
    RED5::setOrientation(QStringLiteral("default"));
    RED5::closeRed5();
    settle();
    EXPECT_EQ(server().slotsOf(kObject).value(RED5::LAST_VIDEORECORD_COMMAND), QVariant(false));
    EXPECT_EQ(peer->slotValues().value(RED5::ORIENTATION_COMMAND), QVariant(QStringLiteral("default")));
}

TEST_F(StationSharedObject, ASyncWithoutCallbackIsDroppedAndTheLastCallbackSetWins)
{
    RED5::soSyncCallback = {};
    connectRed5();
    joinPeer();
    peer->write(RED5::SNAPSHOT_COMMAND, true);
    settle();
    int later = 0;
    RED5::soSyncCallback = [this](const SlotMap& all) { syncs << all; };
    RED5::soSyncCallback = [&later](const SlotMap&) { ++later; };
    peer->write(RED5::SNAPSHOT_COMMAND, false);
    settle();
    EXPECT_TRUE(syncs.isEmpty());
    EXPECT_EQ(later, 1);
}

TEST(HomeStationKinds, ValuesOfEveryPlatformAreKnownAndOthersAreNot)
{
    struct Row {
        QVariant value;
        std::optional<QString> screen;
    };
    const QList<Row> rows = {
        {QStringLiteral("isAndroidTablet"), QStringLiteral("VerUzor_AndroidTablet")},
        {QStringLiteral("isAndroidPhone"), QStringLiteral("VerUzor_AndroidPhone")},
        {QStringLiteral("isAppleTablet"), QStringLiteral("VerUzor_iPad")},
        {QStringLiteral("isApplePhone"), QStringLiteral("VerUzor_iPhone")},
        {QStringLiteral("isDesktopHomeStation"), QStringLiteral("VerUzor_Desktop")},
        {QStringLiteral("isDesktopHomeStationMac"), QStringLiteral("VerUzor_Mac")},
        {QStringLiteral("isDesktopHomeStationWin"), QStringLiteral("VerUzor_Win")},
        {QStringLiteral("isToaster"), std::nullopt},
        {QStringList{QStringLiteral("isAndroidPhone")}, std::nullopt},
        {1.0, std::nullopt},
        {QVariant(), std::nullopt},
    };
    for (const Row& row : rows) {
        const auto info = HomeStationKind::parse(row.value);
        ASSERT_EQ(info.has_value(), row.screen.has_value()) << row.value.toString().toStdString();
        if (info)
            EXPECT_EQ(info->analyticsScreen, *row.screen);
    }
}

TEST(HomeStationCameraKinds, UndefinedClearsBothFlagsAndUnknownValuesChangeNothing)
{
    EXPECT_TRUE(HomeStationCameraKind::parse(QStringLiteral("frontCam"))->front);
    EXPECT_TRUE(HomeStationCameraKind::parse(QStringLiteral("backCam"))->back);
    const auto undefinedCam = HomeStationCameraKind::parse(QStringLiteral("undefined"));
    ASSERT_TRUE(undefinedCam);
    EXPECT_FALSE(undefinedCam->front);
    EXPECT_FALSE(undefinedCam->back);
    EXPECT_FALSE(HomeStationCameraKind::parse(QVariant()));
    EXPECT_FALSE(HomeStationCameraKind::parse(true));
    EXPECT_EQ(HomeStationCameraKind::forCamera(QStringLiteral("1")), QStringLiteral("frontCam"));
    EXPECT_EQ(HomeStationCameraKind::forCamera(QStringLiteral("0")), QStringLiteral("backCam"));
}

} // namespace
