#include "HomeStationFixture.h"
#include "platform/sim/SimCamera.h"
#include "platform/ResourceStrings.h"
#include "platform/sim/SimMicrophone.h"
#include "platform/ui/VideoDisplay.h"
#include "station/SetupHomeStatOrSingleNormal.h"
#include "station/SoundsController.h"
#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>

using platform::MediaValue;
using platform::PublishMode;

namespace {

const QByteArray kSaved = "<a><status>OK</status><id>77</id></a>";
const QByteArray kRefused = "<a><status>ERROR</status></a>";

class HomeStationView : public HomeStationFixture {
protected:
    std::shared_ptr<platform::SimCamera> camera(int i) { return sim().cameras().simCamera(i); }
    SystemActivePublisherNormal& v() { return *view; }
    // To the setup view and back by its back button, the view that left let go.
    void visitTheSetup()
    {
        v().setupBtn_clickHandler();
        frames(nav().transitionFrames() + 2);
        settle();
        auto* setup = qobject_cast<SetupHomeStatOrSingleNormal*>(nav().activeView());
        ASSERT_NE(setup, nullptr);
        setup->backToVerUzorion_clickHandler();
        frames(nav().transitionFrames() + 2);
        settle();
        flushDeletes();
    }
};

TEST_F(HomeStationView, StartReportsAliveConnectsAndTellsTheReceiverItsCamerasAndOrientation)
{
    open();
    ASSERT_TRUE(view);
    EXPECT_TRUE(GLOB::homeStationRunning);
    EXPECT_FALSE(GLOB::receiverRunning);
    EXPECT_TRUE(GLOB::homestationActivated());
    const auto* alive = lastTo(QStringLiteral("/alive.xml"));
    ASSERT_NE(alive, nullptr);
    EXPECT_EQ(alive->form(QStringLiteral("status")), QStringLiteral("1"));
    EXPECT_EQ(sentTo(QStringLiteral("/myActivities.xml")), 1);
    EXPECT_TRUE(RED5::redConnected);
    EXPECT_EQ(peerSlot(RED5::CAM_NUMBER), MediaValue(2.0));
    EXPECT_EQ(peerSlot(RED5::CAMS_COMMAND), MediaValue(QStringList{"0", "1"}));
    EXPECT_EQ(peerSlot(RED5::ORIENTATION_COMMAND), MediaValue(QStringLiteral("default")));
    // the stored camera, "1" on a device with two, was taken and given its quality
    EXPECT_EQ(v().connectingCamtype, QStringLiteral("1"));
    EXPECT_EQ(camera(1)->width(), 640);
    EXPECT_EQ(camera(1)->quality(), 75);
    EXPECT_TRUE(v().lqlbl->isVisible());
    EXPECT_FALSE(v().hqlbl->isVisible());
}

TEST_F(HomeStationView, ActivityCountFollowsTheListAndIgnoresARepliesWithoutData)
{
    open();
    ASSERT_TRUE(answer(QStringLiteral("/myActivities.xml"),
                       "<a><data><activity/><activity/><activity/></data></a>"));
    EXPECT_EQ(v().activitieslbl->text(), QStringLiteral("ACTIVITIES | 3"));
    v().myactivities(QStringLiteral("<a><status>OK</status></a>"));
    v().myactivities(QStringLiteral("not xml"));
    EXPECT_EQ(v().activitieslbl->text(), QStringLiteral("ACTIVITIES | 3"));
    GLOB::setLanguage(QStringLiteral("de_DE"));
    v().myactivities(QStringLiteral("<a><data/></a>"));
    EXPECT_EQ(v().activitieslbl->text(), QStringLiteral("AKTIVITÄTEN | 0"));
}

TEST_F(HomeStationView, CommandLeftWhileAwayIsCarriedOutAtTheJoinAndReset)
{
    peer->write(RED5::STREAMING_COMMAND, true);
    sim().advance(0);
    open();
    EXPECT_TRUE(v().videoOnOff);
    EXPECT_TRUE(server().isLive(kPair));
    EXPECT_FALSE(peerHas(RED5::STREAMING_COMMAND));
}

TEST_F(HomeStationView, LostConnectionIsRetriedAfter2000MsWithoutLimit)
{
    open();
    for (int loss = 0; loss < 3; ++loss) {
        const int attempts = int(server().attempts().size());
        server().dropAll();
        settle();
        EXPECT_FALSE(RED5::redConnected);
        sim().advance(1999);
        EXPECT_EQ(int(server().attempts().size()), attempts) << loss;
        sim().advance(1);
        settle();
        EXPECT_EQ(int(server().attempts().size()), attempts + 1) << loss;
        EXPECT_TRUE(RED5::redConnected) << loss;
    }
    // every start reports alive again, fetches the count again and takes up a fresh microphone
    EXPECT_EQ(sentTo(QStringLiteral("/alive.xml")), 4);
    EXPECT_EQ(sentTo(QStringLiteral("/myActivities.xml")), 4);
    EXPECT_EQ(sim().microphones().handlesTaken(), 4);
    EXPECT_EQ(sim().microphones().handles().size(), 1);
}

TEST_F(HomeStationView, ConnectionNotUpTenSecondsAfterTheStartIsStartedAgain)
{
    server().setConnectAnswer(platform::SimMediaServer::ConnectAnswer::Silent);
    open();
    const int attempts = int(server().attempts().size());
    sim().advance(10000 - 100);
    EXPECT_EQ(int(server().attempts().size()), attempts);
    server().setConnectAnswer(platform::SimMediaServer::ConnectAnswer::Accept);
    sim().advance(100 + 2000);
    settle();
    EXPECT_EQ(int(server().attempts().size()), attempts + 1);
    EXPECT_TRUE(RED5::redConnected);
}

TEST_F(HomeStationView, LiveVideoOnPublishesCameraAndMicrophoneAndOffStopsIt)
{
    open();
    command(RED5::STREAMING_COMMAND, true);
    EXPECT_EQ(server().liveMode(kPair), PublishMode::Live);
    EXPECT_EQ(SoundsController::mic()->gain(), 85);
    EXPECT_EQ(SoundsController::mic()->silenceLevel(), 0);
    EXPECT_TRUE(v().detector.blockActivity);
    EXPECT_FALSE(v().vdisplay->isVisibleTo(&v()));
    EXPECT_TRUE(v().cameraoff->isVisibleTo(&v()));
    EXPECT_FALSE(peerHas(RED5::STREAMING_COMMAND));

    // a tap on the camera-off panel brings the picture back while the publish goes on
    tap(v().cameraoff01);
    EXPECT_TRUE(v().vdisplay->isVisibleTo(&v()));
    EXPECT_TRUE(server().isLive(kPair));

    command(RED5::STREAMING_COMMAND, false);
    EXPECT_FALSE(server().isLive(kPair));
    EXPECT_FALSE(v().videoOnOff);
    EXPECT_EQ(v().vdisplay->source(), nullptr);
    EXPECT_EQ(SoundsController::mic()->silenceLevel(), 2);
    EXPECT_FALSE(v().detector.blockActivity);
    EXPECT_FALSE(peerHas(RED5::STREAMING_COMMAND));
}

TEST_F(HomeStationView, ValueNeitherTrueNorFalseDoesNothing)
{
    open();
    command(RED5::STREAMING_COMMAND, QStringLiteral("maybe"));
    EXPECT_FALSE(server().isLive(kPair));
    EXPECT_EQ(peerSlot(RED5::STREAMING_COMMAND), MediaValue(QStringLiteral("maybe")));
}

TEST_F(HomeStationView, RecordingUsesTheGivenNameAndItsStopSavesTheActivity)
{
    open();
    command(RED5::STREAMING_RECORD_COMMAND, QStringLiteral("rec-9"));
    EXPECT_EQ(server().liveMode(QStringLiteral("rec-9")), PublishMode::Record);
    EXPECT_TRUE(v().isRecordingStreaming);
    EXPECT_FALSE(peerHas(RED5::STREAMING_RECORD_COMMAND));
    EXPECT_FALSE(v().vdisplay->sizePolicy().retainSizeWhenHidden());

    command(RED5::STREAMING_COMMAND, false);
    EXPECT_TRUE(server().hasRecording(QStringLiteral("rec-9")));
    const auto* save = lastTo(QStringLiteral("/saveActivity.xml"));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->form(QStringLiteral("name")), QStringLiteral("New recorded activity"));
    EXPECT_EQ(save->form(QStringLiteral("streampath")), QStringLiteral("rec-9"));
    EXPECT_EQ(save->form(QStringLiteral("loudness")), QStringLiteral("50"));
    EXPECT_EQ(RED5::recordingStreamName, QStringLiteral(""));

    ASSERT_TRUE(web().answer(save->id, kSaved));
    settle();
    EXPECT_EQ(peerSlot(RED5::NEW_ACTIVITY_COMMAND), MediaValue(QStringLiteral(" - 77")));
    EXPECT_EQ(peerSlot(RED5::LAST_VIDEORECORD_COMMAND), MediaValue(true));
}

TEST_F(HomeStationView, RefusedRecordingSaveAnnouncesNothing)
{
    open();
    command(RED5::STREAMING_RECORD_COMMAND, QStringLiteral("rec-9"));
    command(RED5::STREAMING_COMMAND, false);
    ASSERT_TRUE(answer(QStringLiteral("/saveActivity.xml"), kRefused));
    settle();
    EXPECT_FALSE(peerHas(RED5::NEW_ACTIVITY_COMMAND));
    EXPECT_FALSE(peerHas(RED5::LAST_VIDEORECORD_COMMAND));
}

// Only a text names a recording (a number is taken as its text): any other value is reset and
// starts nothing, so no stream is published under a name the receiver never plays and no
// recorded video is announced at the stop.
TEST_F(HomeStationView, RecordingCommandWithoutANameIsResetAndRecordsNothing)
{
    open();
    const QStringList before = server().liveNames();
    for (const MediaValue& value : {MediaValue(true), MediaValue(false), MediaValue(QStringLiteral("")),
                                    MediaValue(QStringLiteral("  ")), MediaValue(QStringList{"rec-1", "rec-2"})}) {
        SCOPED_TRACE(value.toString().toStdString() + " " + value.typeName());
        command(RED5::STREAMING_RECORD_COMMAND, value);
        EXPECT_FALSE(peerHas(RED5::STREAMING_RECORD_COMMAND));
        EXPECT_FALSE(v().isRecordingStreaming);
        EXPECT_EQ(server().liveNames(), before);
        EXPECT_TRUE(v().vdisplay->isVisibleTo(&v()));
        EXPECT_EQ(RED5::recordingStreamName, QStringLiteral(""));
    }
    command(RED5::STREAMING_COMMAND, false);
    EXPECT_EQ(sentTo(QStringLiteral("/saveActivity.xml")), 0);

    command(RED5::STREAMING_RECORD_COMMAND, 7.0);
    EXPECT_EQ(server().liveMode(QStringLiteral("7")), PublishMode::Record);
    EXPECT_TRUE(v().isRecordingStreaming);
}

// A second recording start without a stop in between ends the first recording: its activity is
// saved with its own name before the second one is published.
TEST_F(HomeStationView, RecordingStartedWhileOneRunsSavesTheRunningOneFirst)
{
    open();
    command(RED5::STREAMING_RECORD_COMMAND, QStringLiteral("rec-1"));
    command(RED5::STREAMING_RECORD_COMMAND, QStringLiteral("rec-2"));
    ASSERT_EQ(sentTo(QStringLiteral("/saveActivity.xml")), 1);
    EXPECT_EQ(lastTo(QStringLiteral("/saveActivity.xml"))->form(QStringLiteral("streampath")), QStringLiteral("rec-1"));
    EXPECT_EQ(server().liveMode(QStringLiteral("rec-2")), PublishMode::Record);
    EXPECT_EQ(RED5::recordingStreamName, QStringLiteral("rec-2"));

    command(RED5::STREAMING_COMMAND, false);
    ASSERT_EQ(sentTo(QStringLiteral("/saveActivity.xml")), 2);
    EXPECT_EQ(lastTo(QStringLiteral("/saveActivity.xml"))->form(QStringLiteral("streampath")), QStringLiteral("rec-2"));
    EXPECT_TRUE(server().hasRecording(QStringLiteral("rec-1")));
    EXPECT_TRUE(server().hasRecording(QStringLiteral("rec-2")));
}

TEST_F(HomeStationView, CameraSwitchTakesTheOtherCameraTwoLayoutPassesLater)
{
    open();
    ASSERT_EQ(v().activeCam, QStringLiteral("1"));
    peer->write(RED5::CAMS_COMMAND, QStringList{"1"});
    sim().advance(0);
    sim().advance(0);
    EXPECT_EQ(v().activeCam, QStringLiteral("0"));
    EXPECT_EQ(v().connectingCamtype, QStringLiteral("1")) << "not yet connected";
    layoutPass();
    EXPECT_EQ(v().connectingCamtype, QStringLiteral("1"));
    layoutPass();
    EXPECT_EQ(v().connectingCamtype, QStringLiteral("0"));
    EXPECT_EQ(GLOB::selcam(), QStringLiteral("0"));
    EXPECT_EQ(v().vdisplay->source(), camera(0));
    settle();
    EXPECT_FALSE(peerHas(RED5::CAMS_COMMAND));
    EXPECT_TRUE(v().cam2btn->isVisibleTo(&v()));
    EXPECT_FALSE(v().cam1btn->isVisibleTo(&v()));
}

TEST_F(HomeStationView, SyncThatStopsLiveVideoAndSwitchesTheCameraStopsFirst)
{
    open();
    command(RED5::STREAMING_COMMAND, true);
    ASSERT_TRUE(server().isLive(kPair));
    ASSERT_EQ(v().connectingCamtype, QStringLiteral("1"));
    peer->write(RED5::STREAMING_COMMAND, false);
    peer->write(RED5::CAMS_COMMAND, QStringList{"1"});
    sim().advance(0);
    sim().advance(0);
    EXPECT_FALSE(server().isLive(kPair));
    EXPECT_EQ(v().connectingCamtype, QStringLiteral("1")) << "the switch comes two layout passes later";
    layoutPass();
    layoutPass();
    EXPECT_EQ(v().connectingCamtype, QStringLiteral("0"));
}

TEST_F(HomeStationView, QualityFollowsTheSlotAndTheDesktopFlagOfThePreviousSync)
{
    open();
    command(RED5::HQ_COMMAND, true);
    EXPECT_TRUE(v().HQ);
    EXPECT_EQ(camera(1)->quality(), 90);
    EXPECT_FALSE(v().hqbtn->isEnabled());
    EXPECT_TRUE(v().hqlbl->isVisibleTo(&v()));
    EXPECT_FALSE(peerHas(RED5::HQ_COMMAND));

    // the desktop flag is read after the quality: it counts from the next change of quality
    command(RED5::RECEIVER_DESKTOP_MAC, 1.0);
    EXPECT_EQ(v().quality, 1);
    command(RED5::HQ_COMMAND, false);
    command(RED5::HQ_COMMAND, true);
    EXPECT_EQ(camera(1)->quality(), 95);

    // the own quality control writes the negation and handles it through its own sync
    tap(v().lqbtn);
    settle();
    EXPECT_FALSE(v().HQ);
    EXPECT_EQ(camera(1)->quality(), 75);
    EXPECT_FALSE(peerHas(RED5::HQ_COMMAND));

    peer->reset(RED5::RECEIVER_DESKTOP_MAC);
    settle();
    EXPECT_EQ(v().quality, -1);
}

TEST_F(HomeStationView, AutomaticSoundFollowsTheSlotAndIsOffWhenAbsent)
{
    open();
    command(RED5::AUTONOISE_COMMAND, true);
    EXPECT_TRUE(v().autonoise);
    EXPECT_FALSE(v().autosoundoff->isVisibleTo(&v()));
    EXPECT_TRUE(peerHas(RED5::AUTONOISE_COMMAND)) << "a state slot stays";
    peer->reset(RED5::AUTONOISE_COMMAND);
    settle();
    EXPECT_FALSE(v().autonoise);
    EXPECT_TRUE(v().autosoundoff->isVisibleTo(&v()));
}

TEST_F(HomeStationView, TalkBackPlaysTheOwnersVoiceAndBlocksTheNoiseDetection)
{
    open();
    command(RED5::STREAMING_COMMAND, true);
    command(RED5::LISTEN_AUDIO_COMMAND, true);
    EXPECT_TRUE(v().detector.blockActivity);
    ASSERT_NE(RED5::playingStream(), nullptr);
    EXPECT_EQ(server().players(QStringLiteral("audio42")).size(), 1);
    // the owner stops talking: the detection runs again although the publish goes on
    command(RED5::LISTEN_AUDIO_COMMAND, false);
    EXPECT_FALSE(v().detector.blockActivity);
    EXPECT_TRUE(server().isLive(kPair));
    EXPECT_TRUE(server().players(QStringLiteral("audio42")).isEmpty());
    EXPECT_FALSE(peerHas(RED5::LISTEN_AUDIO_COMMAND));
}

TEST_F(HomeStationView, NoiseRegistersOnceAfterTheDetectionTimeAndPlaysTheSoundWhenAsked)
{
    GLOB::setMicDetectionTime(2);
    GLOB::setMicGain(50);
    open();
    command(RED5::AUTONOISE_COMMAND, true);
    sim().wallClock().set(QDateTime(QDate(2024, 3, 1), QTime(9, 4, 59)));
    sim().microphones().setLevel(80);
    settle();
    const int before = sentTo(QStringLiteral("/saveActivity.xml"));
    sim().advance(1800);
    EXPECT_EQ(sentTo(QStringLiteral("/saveActivity.xml")), before);
    sim().advance(100);
    EXPECT_EQ(sentTo(QStringLiteral("/saveActivity.xml")), before + 1);
    EXPECT_TRUE(v().statuslbl->text().endsWith(QStringLiteral("09:05"))) << v().statuslbl->text().toStdString();
    EXPECT_FALSE(sim().sound().started().isEmpty());
    // the noise goes on for minutes: still one activity
    sim().advance(10 * 60 * 1000);
    EXPECT_EQ(sentTo(QStringLiteral("/saveActivity.xml")), before + 1);

    ASSERT_TRUE(answer(QStringLiteral("/saveActivity.xml"), kSaved));
    settle();
    EXPECT_EQ(peerSlot(RED5::NEW_ACTIVITY_COMMAND), MediaValue(QStringLiteral(" - 77")));
    EXPECT_EQ(sentTo(QStringLiteral("/myActivities.xml")), 2);
}

TEST_F(HomeStationView, NoiseWithoutAutomaticSoundIsSavedSilently)
{
    GLOB::setMicDetectionTime(0);
    GLOB::setMicGain(50);
    open();
    const auto sounds = sim().sound().started().size();
    sim().microphones().setLevel(80);
    settle();
    sim().advance(100);
    EXPECT_EQ(sentTo(QStringLiteral("/saveActivity.xml")), 1);
    EXPECT_EQ(sim().sound().started().size(), sounds);
}

TEST_F(HomeStationView, SnapshotWithoutActivitySavesOneFirstThenUploadsTheScaledPicture)
{
    open();
    sim().advance(2000);
    settle();
    QImage red(640, 480, QImage::Format_RGB32);
    red.fill(Qt::red);
    camera(1)->setFrame(red);

    command(RED5::SNAPSHOT_COMMAND, true);
    EXPECT_FALSE(peerHas(RED5::SNAPSHOT_COMMAND));
    const auto* save = lastTo(QStringLiteral("/saveActivity.xml"));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->form(QStringLiteral("name")), QStringLiteral("Snapshot"));
    EXPECT_EQ(sentTo(QStringLiteral("/saveImage.xml")), 0);

    ASSERT_TRUE(web().answer(save->id, kSaved));
    settle();
    EXPECT_EQ(peerSlot(RED5::NEW_ACTIVITY_COMMAND), MediaValue(QStringLiteral(" - 77")));
    const auto* upload = lastTo(QStringLiteral("/saveImage.xml"));
    ASSERT_NE(upload, nullptr);
    EXPECT_EQ(upload->form(QStringLiteral("report_id")), QStringLiteral("77"));
    const QByteArray jpeg = QByteArray::fromBase64(upload->form(QStringLiteral("image")).value_or(QString()).toLatin1());
    QBuffer buffer;
    buffer.setData(jpeg);
    QImageReader reader(&buffer);
    EXPECT_EQ(reader.format(), "jpeg");
    const QImage picture = reader.read();
    const QRectF b = v().vdisplay->pictureBounds();
    EXPECT_EQ(picture.width(), int(b.width() * 0.8));
    EXPECT_EQ(picture.height(), int(b.height() * 0.8));
    const QColor centre = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.green(), 60);

    ASSERT_TRUE(web().answer(upload->id, "<a><data><path>/shots/1.jpg</path></data></a>"));
    settle();
    EXPECT_EQ(peerSlot(RED5::LAST_SNAPSHOT_COMMAND), MediaValue(QStringLiteral("/shots/1.jpg")));
}

TEST_F(HomeStationView, SnapshotWithAnActivityUploadsAtOnceAndARefusedSaveDropsIt)
{
    open();
    sim().advance(2000);
    settle();
    GLOB::SER()->activityID = QStringLiteral("5");
    command(RED5::SNAPSHOT_COMMAND, true);
    EXPECT_EQ(sentTo(QStringLiteral("/saveActivity.xml")), 0);
    EXPECT_EQ(peerSlot(RED5::NEW_ACTIVITY_COMMAND), MediaValue(QStringLiteral(" - 5")));
    ASSERT_NE(lastTo(QStringLiteral("/saveImage.xml")), nullptr);
    ASSERT_TRUE(answer(QStringLiteral("/saveImage.xml"), "no xml"));
    settle();
    EXPECT_FALSE(peerHas(RED5::LAST_SNAPSHOT_COMMAND));

    GLOB::SER()->activityID = QStringLiteral("");
    command(RED5::SNAPSHOT_COMMAND, true);
    ASSERT_TRUE(answer(QStringLiteral("/saveActivity.xml"), kRefused));
    settle();
    EXPECT_EQ(sentTo(QStringLiteral("/saveImage.xml")), 1);
}

TEST_F(HomeStationView, SnapshotBeforeThePictureIsPlacedWaitsForThePlacement)
{
    GLOB::SER()->activityID = QStringLiteral("5");
    peer->write(RED5::SNAPSHOT_COMMAND, true);
    sim().advance(0);
    open();
    EXPECT_EQ(sentTo(QStringLiteral("/saveImage.xml")), 0);
    sim().advance(2000);
    settle();
    const auto* upload = lastTo(QStringLiteral("/saveImage.xml"));
    ASSERT_NE(upload, nullptr);
    EXPECT_FALSE(upload->form(QStringLiteral("image")).value_or(QString()).isEmpty());
}

TEST_F(HomeStationView, RemoteLogoutLogsOutAtTheNextLayoutPassAndFalseDoesNothing)
{
    open();
    command(RED5::REMOTE_LOGOUT_STATION_COMMAND, false);
    EXPECT_EQ(sentTo(QStringLiteral("/logout.xml")), 0);
    EXPECT_EQ(peerSlot(RED5::REMOTE_LOGOUT_STATION_COMMAND), MediaValue(false)) << "false is left as it is";

    peer->write(RED5::REMOTE_LOGOUT_STATION_COMMAND, true);
    sim().advance(0); // the change arrives; the layout pass has not run yet
    EXPECT_TRUE(v().remoteLogoutReceived);
    EXPECT_EQ(sentTo(QStringLiteral("/logout.xml")), 0);
    EXPECT_FALSE(peerHas(RED5::REMOTE_LOGOUT_STATION_COMMAND)) << "reset once handled";
    layoutPass();
    EXPECT_EQ(sentTo(QStringLiteral("/logout.xml")), 1);
    settle();
    EXPECT_EQ(sentTo(QStringLiteral("/logout.xml")), 1);
}

TEST_F(HomeStationView, HomeKeyReportsAliveZeroAndLogsOutOnceOtherDeactivationsKeepRunning)
{
    open();
    open(); // a second start of the role: still one subscriber
    sim().appState().deactivate(QStringLiteral("deactivate:other"));
    EXPECT_EQ(sentTo(QStringLiteral("/logout.xml")), 0);
    EXPECT_EQ(sim().appState().keepRunningInBackgroundCalls(), 1);

    sim().appState().pressHome();
    EXPECT_EQ(lastTo(QStringLiteral("/alive.xml"))->form(QStringLiteral("status")), QStringLiteral("0"));
    EXPECT_EQ(sentTo(QStringLiteral("/logout.xml")), 1);
    // the process may end (a desktop's closed window) once the logout was answered, not before
    EXPECT_EQ(sim().appState().endHolds(), 1);
    ASSERT_TRUE(answer(QStringLiteral("/logout.xml"), "<a><status>OK</status></a>"));
    settle();
    EXPECT_EQ(sim().appState().endHolds(), 0);

    // back in the foreground the screen is restored once
    sim().appState().activate();
    EXPECT_EQ(sim().appState().restoreScreenCalls(), 1);
}

TEST_F(HomeStationView, DeviceKindIsWrittenOnlyWhileTheReceiverIsOnline)
{
    open();
    frames(3);
    EXPECT_FALSE(peerHas(RED5::HOMESTATION_ANDROID));
    RED5::isReceiverOnline = true;
    frames(1);
    settle();
    EXPECT_EQ(peerSlot(RED5::HOMESTATION_ANDROID), MediaValue(QStringLiteral("isAndroidPhone")));
    EXPECT_EQ(peerSlot(RED5::HOMESTATION_ANDROID_CAMERA), MediaValue(QStringLiteral("frontCam")));
}

TEST_F(HomeStationView, FourTurnsBringThePictureBackAndATurnWhileZoomedEndsTheZoom)
{
    open();
    sim().advance(2000);
    settle();
    const double first = v().vdisplay->rotation();
    command(RED5::ZOOMEND_NUMBER, 2.0);
    EXPECT_TRUE(v().vdisplay->hasPictureMask());
    EXPECT_FALSE(peerHas(RED5::ZOOMEND_NUMBER));
    tap(v().changerotationbtn);
    settle();
    EXPECT_EQ(v().zoomEndHomestation, 0);
    EXPECT_FALSE(v().vdisplay->hasPictureMask());
    for (int i = 0; i < 3; ++i) {
        tap(v().changerotationbtn);
        settle();
    }
    EXPECT_EQ(v().rot2, 0);
    EXPECT_DOUBLE_EQ(v().vdisplay->rotation(), first);
}

TEST_F(HomeStationView, ZoomMirrorShrinksOnANegativeStepAndZeroFitsThePictureAgain)
{
    open();
    sim().advance(2000);
    settle();
    const double fitted = v().vdisplay->scaleX();
    const double maskW = v().videoMaskWidth;
    const double maskH = v().videoMaskHeight;
    command(RED5::ZOOMEND_NUMBER, -3.0);
    EXPECT_DOUBLE_EQ(v().vdisplay->scaleX(), fitted - maskW / 10000);
    EXPECT_TRUE(v().vdisplay->hasPictureMask());

    // a snapshot while zoomed out keeps the step as 3 and is cut to the mask
    GLOB::SER()->activityID = QStringLiteral("5");
    command(RED5::SNAPSHOT_COMMAND, true);
    EXPECT_EQ(v().zoomEndHomestation, 3);
    const auto* upload = lastTo(QStringLiteral("/saveImage.xml"));
    ASSERT_NE(upload, nullptr);
    const QImage picture =
        QImage::fromData(QByteArray::fromBase64(upload->form(QStringLiteral("image")).value_or(QString()).toLatin1()));
    EXPECT_EQ(picture.size(), QSize(int(maskW * 0.8), int(maskH * 0.8)));

    command(RED5::ZOOMEND_NUMBER, 0.0);
    EXPECT_NEAR(v().vdisplay->scaleX(), fitted, 1e-9);
    EXPECT_FALSE(peerHas(RED5::ZOOMEND_NUMBER));
}

TEST_F(HomeStationView, SnapshotOfAPhoneOnItsSideIsTurnedWithTheDevice)
{
    open();
    sim().advance(2000);
    settle();
    // the phone's screen stays upright while the device lies on its left side
    sim().stage().turnDevice(platform::DeviceOrientation::RotatedLeft);
    frames(1);
    settle();
    ASSERT_EQ(peerSlot(RED5::ORIENTATION_COMMAND), MediaValue(QStringLiteral("rotatedLeft")));
    GLOB::SER()->activityID = QStringLiteral("5");
    command(RED5::SNAPSHOT_COMMAND, true);
    const auto* upload = lastTo(QStringLiteral("/saveImage.xml"));
    ASSERT_NE(upload, nullptr);
    const QImage picture =
        QImage::fromData(QByteArray::fromBase64(upload->form(QStringLiteral("image")).value_or(QString()).toLatin1()));
    const QRectF b = v().vdisplay->pictureBounds();
    EXPECT_EQ(picture.size(), QSize(int(b.height() * 0.8), int(b.width() * 0.8)));
}

TEST_F(HomeStationView, FirstUseHintsFirstOptionOpensTheSetup)
{
    GLOB::setFirstUseVerUzorion(true);
    open();
    auto hint = sim().dialogs().withTitle(QStringLiteral("INFO"));
    ASSERT_TRUE(hint);
    ASSERT_EQ(hint->request.options.size(), 2);
    EXPECT_EQ(hint->request.options[0].style, platform::OptionStyle::Cancel);
    EXPECT_EQ(hint->request.options[1].style, platform::OptionStyle::Positive);
    // the first option opens the setup and says so; the second puts it off
    EXPECT_EQ(hint->request.options[0].label, QStringLiteral("Set up now"));
    EXPECT_EQ(hint->request.options[1].label, QStringLiteral("Later"));
    const struct {
        const char* locale;
        QString setUpNow, later;
    } bundles[] = {
        {"de_DE", QStringLiteral("Jetzt einrichten"), QStringLiteral("Später")},
        {"fr_FR", QStringLiteral("Configurer"), QStringLiteral("Plus tard")},
        {"es_ES", QStringLiteral("Configurar ahora"), QStringLiteral("Más tarde")},
        {"pt_BR", QStringLiteral("Configurar agora"), QStringLiteral("Mais tarde")},
    };
    platform::ResourceStrings strings;
    for (const auto& b : bundles) {
        SCOPED_TRACE(b.locale);
        strings.setLocale(QLatin1String(b.locale));
        EXPECT_EQ(strings.get(QStringLiteral("micro_setup02")), b.setUpNow);
        EXPECT_EQ(strings.get(QStringLiteral("micro_setup04")), b.later);
    }
    ASSERT_TRUE(sim().dialogs().choose(hint, 0));
    settle();
    frames(nav().transitionFrames() + 2);
    EXPECT_FALSE(GLOB::firstUseVerUzorion());
    EXPECT_NE(qobject_cast<SetupHomeStatOrSingleNormal*>(nav().activeView()), nullptr);
}

TEST_F(HomeStationView, FirstUseHintShowsOnceAndItsSecondOptionOnlyClearsTheFlag)
{
    GLOB::setFirstUseVerUzorion(true);
    open();
    auto hint = sim().dialogs().withTitle(QStringLiteral("INFO"));
    ASSERT_TRUE(hint);
    // a reconnection starts again while the hint is still open: no second hint
    server().dropAll();
    sim().advance(2000);
    settle();
    EXPECT_EQ(sim().dialogs().open().size(), 1u);
    ASSERT_TRUE(sim().dialogs().choose(hint, 1));
    settle();
    EXPECT_FALSE(GLOB::firstUseVerUzorion());
}

} // namespace

namespace {

// The view that went to the setup has been let go by the newer one when the user comes back
// before the replies to its snapshot upload and its noise save: the receiver still learns of
// the picture, so that its busy overlay comes down, and of the activity.
TEST_F(HomeStationView, RepliesThatArriveAfterTheViewWasLetGoStillReachTheReceiver)
{
    GLOB::setMicDetectionTime(0);
    GLOB::setMicGain(50);
    open();
    sim().advance(2000);
    settle();
    GLOB::SER()->activityID = QStringLiteral("5");
    command(RED5::SNAPSHOT_COMMAND, true);
    ASSERT_EQ(sentTo(QStringLiteral("/saveImage.xml")), 1);
    sim().microphones().setLevel(80);
    settle();
    sim().advance(100);
    ASSERT_EQ(sentTo(QStringLiteral("/saveActivity.xml")), 1);
    sim().microphones().setLevel(0);
    settle();

    QPointer<SystemActivePublisherNormal> away = view;
    ASSERT_NO_FATAL_FAILURE(visitTheSetup());
    ASSERT_FALSE(away);
    ASSERT_TRUE(RED5::redConnected);

    ASSERT_TRUE(answer(QStringLiteral("/saveImage.xml"), "<a><data><path>/shots/2.jpg</path></data></a>"));
    ASSERT_TRUE(answer(QStringLiteral("/saveActivity.xml"), kSaved));
    settle();
    EXPECT_EQ(peerSlot(RED5::LAST_SNAPSHOT_COMMAND), MediaValue(QStringLiteral("/shots/2.jpg")));
    EXPECT_EQ(peerSlot(RED5::NEW_ACTIVITY_COMMAND), MediaValue(QStringLiteral(" - 77")));
}

// A recording goes on while the setup view is open, and the view that comes back from it
// stops it: the recording's activity is saved and announced as after any recording.
TEST_F(HomeStationView, RecordingLeftRunningByAVisitToTheSetupIsSavedAtTheNextViewsStop)
{
    open();
    command(RED5::STREAMING_RECORD_COMMAND, QStringLiteral("rec-1"));
    ASSERT_NO_FATAL_FAILURE(visitTheSetup());
    ASSERT_TRUE(server().isLive(QStringLiteral("rec-1")));
    EXPECT_EQ(sentTo(QStringLiteral("/saveActivity.xml")), 0);

    command(RED5::STREAMING_COMMAND, false);
    EXPECT_FALSE(server().isLive(QStringLiteral("rec-1")));
    const auto* save = lastTo(QStringLiteral("/saveActivity.xml"));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->form(QStringLiteral("name")), QStringLiteral("New recorded activity"));
    EXPECT_EQ(save->form(QStringLiteral("streampath")), QStringLiteral("rec-1"));
    ASSERT_TRUE(web().answer(save->id, kSaved));
    settle();
    EXPECT_EQ(peerSlot(RED5::LAST_VIDEORECORD_COMMAND), MediaValue(true));
}

// A snapshot asked for just before a visit to the setup: its "Snapshot" save or the placement of
// the picture that it waits for comes after the view that came back let the asking one go. The
// newer view takes the picture, so the receiver still gets its path.
TEST_F(HomeStationView, SnapshotPendingAcrossAVisitToTheSetupIsTakenByTheNextView)
{
    for (bool placed : {true, false}) {
        SCOPED_TRACE(placed ? "waiting for the save" : "waiting for the placement");
        open();
        if (placed) {
            sim().advance(2000);
            settle();
            GLOB::SER()->activityID = QStringLiteral("");
        } else {
            GLOB::SER()->activityID = QStringLiteral("5");
        }
        const int uploads = sentTo(QStringLiteral("/saveImage.xml"));
        command(RED5::SNAPSHOT_COMMAND, true);
        ASSERT_EQ(sentTo(QStringLiteral("/saveImage.xml")), uploads);

        QPointer<SystemActivePublisherNormal> away = view;
        ASSERT_NO_FATAL_FAILURE(visitTheSetup());
        ASSERT_FALSE(away);

        if (placed)
            ASSERT_TRUE(answer(QStringLiteral("/saveActivity.xml"), kSaved));
        sim().advance(2000);
        settle();
        ASSERT_EQ(sentTo(QStringLiteral("/saveImage.xml")), uploads + 1);
        ASSERT_TRUE(answer(QStringLiteral("/saveImage.xml"), "<a><data><path>/shots/3.jpg</path></data></a>"));
        settle();
        EXPECT_EQ(peerSlot(RED5::LAST_SNAPSHOT_COMMAND), MediaValue(QStringLiteral("/shots/3.jpg")));
        peer->reset(RED5::LAST_SNAPSHOT_COMMAND);
        settle();
    }
}

TEST_F(HomeStationView, AVisitToTheSetupKeepsThePublishAndTheNextViewTakesOver)
{
    open();
    command(RED5::STREAMING_COMMAND, true);
    v().setupBtn_clickHandler();
    frames(nav().transitionFrames() + 2);
    settle();
    auto* setup = qobject_cast<SetupHomeStatOrSingleNormal*>(nav().activeView());
    ASSERT_NE(setup, nullptr);
    EXPECT_FALSE(v().detector.activated);
    EXPECT_TRUE(RED5::redConnected);
    EXPECT_TRUE(server().isLive(kPair));
    // the instance that left still obeys
    command(RED5::STREAMING_COMMAND, false);
    EXPECT_FALSE(server().isLive(kPair));

    QPointer<SystemActivePublisherNormal> away = view;
    setup->backToVerUzorion_clickHandler();
    frames(nav().transitionFrames() + 2);
    settle();
    flushDeletes();
    auto* next = qobject_cast<SystemActivePublisherNormal*>(nav().activeView());
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(away);
    command(RED5::STREAMING_COMMAND, true);
    EXPECT_TRUE(next->videoOnOff);
    EXPECT_TRUE(server().isLive(kPair));
}

} // namespace
