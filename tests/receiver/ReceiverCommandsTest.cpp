// The receiver's commands, driven as the user does, with the test peer as the home station.
#include "ReceiverFixture.h"
#include "receiver/ReceiverConnect.h"
#include "platform/sim/SimMediaStream.h"
#include "platform/sim/SimMicrophone.h"
#include "popups/AlertPopup.h"
#include "platform/ui/PopUpManager.h"

namespace {

class ReceiverCommands : public ReceiverFixture {
protected:
    int countPopUps()
    {
        int n = 0;
        for (auto* p : ui::PopUpManager::openPopUps())
            if (qobject_cast<AlertPopup*>(p))
                ++n;
        return n;
    }
};

TEST_F(ReceiverCommands, LiveVideoOnWritesTheQualityTwiceAndShowsTheLiveControlsWhenReady)
{
    ReceiverStation* v = openOnline();
    v->liveVideoOn_clickHandler();
    EXPECT_TRUE(GLOB::run.busy != nullptr);
    EXPECT_EQ(slotValue(RED5::STREAMING_COMMAND), QVariant(true));
    EXPECT_TRUE(v->liveStreaming);
    run(250);
    // the first write came back and set HQ before the second one was computed
    EXPECT_EQ(writesOf(RED5::HQ_COMMAND), (QVariantList{true, false}));
    const QVariantList desktop = writesOf(RED5::RECEIVER_DESKTOP_MAC);
    ASSERT_EQ(desktop.size(), 1) << "NaN again is no change";
    EXPECT_TRUE(std::isnan(desktop.first().toDouble()));
    EXPECT_FALSE(shown(v->liveVideoOffBtn)) << "not before the stream is ready";

    homeStream = peer->publish(kPair);
    run(100);
    EXPECT_TRUE(GLOB::run.busy == nullptr);
    for (QWidget* w : {static_cast<QWidget*>(v->liveVideoOffBtn), static_cast<QWidget*>(v->zoominbtn),
                       static_cast<QWidget*>(v->zoomoutbtn), static_cast<QWidget*>(v->switchcamerabtn),
                       static_cast<QWidget*>(v->takesnapshotbtn), static_cast<QWidget*>(v->recordVideoOn),
                       static_cast<QWidget*>(v->talktopetbtn), static_cast<QWidget*>(v->vdisplay)})
        EXPECT_TRUE(shown(w)) << w->objectName().toStdString();
    EXPECT_FALSE(shown(v->liveVideoOnBtn));
    EXPECT_FALSE(shown(v->activityReport));
    EXPECT_EQ(slotValue(RED5::ZOOMEND_NUMBER), QVariant(0.0));
    EXPECT_TRUE(hasEvent(QStringLiteral("LiveVideoOn")));
    EXPECT_TRUE(sim().performance().log().contains(QStringLiteral("start StreamingTime")));
}

TEST_F(ReceiverCommands, LiveVideoOffWaitsForTheStopThenComesBackToIdle)
{
    ReceiverStation* v = openOnline();
    goLive(v);
    v->liveVideoOff01_clickHandler();
    EXPECT_EQ(slotValue(RED5::STREAMING_COMMAND), QVariant(false));
    EXPECT_TRUE(v->waitOpen(ReceiverStation::Wait::Stop));
    EXPECT_TRUE(server().players(kPair).isEmpty());
    run(100);
    EXPECT_FALSE(v->waitOpen(ReceiverStation::Wait::Stop));
    EXPECT_FALSE(v->liveStreaming);
    EXPECT_FALSE(shown(v->vdisplay));
    EXPECT_TRUE(shown(v->liveVideoOnBtn));
    EXPECT_EQ(ReceiverStation::opacity(v->liveVideoOnBtn), 1.0);
    EXPECT_TRUE(GLOB::run.busy == nullptr);
    EXPECT_EQ(sim().web().count(QStringLiteral("/rex19.php")), 0) << "no recording, no stop request";
}

TEST_F(ReceiverCommands, TheHomeStationGoingAwayWhileTheStreamStartsStopsAndLowersTheOverlay)
{
    ReceiverStation* v = openOnline();
    v->liveVideoOn_clickHandler();
    homeOnline = false;
    for (int i = 0; i < 100 && RED5::isPublisherOnline; ++i)
        run(50);
    frames(1);
    EXPECT_FALSE(v->liveStreaming);
    EXPECT_FALSE(v->waitOpen(ReceiverStation::Wait::Ready));
    EXPECT_TRUE(GLOB::run.busy == nullptr);
}

TEST_F(ReceiverCommands, ARecordingNamesItsStreamAndIsControlledOnlyOnThatServer)
{
    struct Case {
        const char* url;
        bool stopLate; // stopped after the 1000 ms that make it a running recording
        int controls;
    };
    const Case cases[] = {{"rtmp://media.test:1935/live", true, 2},
                          {"rtmp://media.test:1935/live", false, 1},
                          {"rtmp://media.test/live", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        SCOPED_TRACE(c.stopLate);
        QUEMBOService::RED5_PATH = QLatin1String(c.url);
        ReceiverStation* v = openOnline();
        goLive(v);
        const int before = requests("/rex19.php");
        v->recordOn_clickHandler();
        EXPECT_TRUE(v->recordVideoStart);
        EXPECT_FALSE(v->liveStreaming);
        ASSERT_TRUE(sim().web().answerNext(QStringLiteral("/interfaces/getNewNameForFile.xml"),
                                           "<r><data><path>rec77</path></data></r>"));
        EXPECT_EQ(slotValue(RED5::STREAMING_RECORD_COMMAND), QVariant(QStringLiteral("rec77")));
        EXPECT_EQ(std::static_pointer_cast<platform::SimMediaStream>(RED5::playingStream())->streamName(), QStringLiteral("rec77"));
        if (c.controls > 0) {
            EXPECT_EQ(GLOB::videoFileName, QStringLiteral("format=1!action=startRecording!streamname=rec77"));
            EXPECT_EQ(requests("/rex19.php"), before + 1);
        }
        if (c.stopLate) {
            run(1100);
            EXPECT_TRUE(v->recordstream);
            EXPECT_TRUE(shown(v->recordVideoOff));
        }
        v->recordOff_clickHandler();
        EXPECT_FALSE(v->recordVideoStart);
        EXPECT_EQ(requests("/rex19.php"), before + c.controls);
        if (c.controls == 2)
            EXPECT_EQ(GLOB::videoFileName, QStringLiteral("format=1!action=stopRecording!streamname=rec77"));
        run(1200);
        ReceiverConnect::reset();
    }
}

TEST_F(ReceiverCommands, AStreamNameReplyWithoutANameLeavesLiveVideoPossible)
{
    const QString path = QStringLiteral("/interfaces/getNewNameForFile.xml");
    ReceiverStation* v = openOnline();
    for (const char* reply : {"<r><data><path></path></data></r>", "oops", "<r><other/></r>", "lost"}) {
        SCOPED_TRACE(reply);
        goLive(v);
        v->recordOn_clickHandler();
        if (QByteArray(reply) == "lost")
            sim().web().fail(sim().web().next(path)->id);
        else
            sim().web().answerNext(path, reply);
        run(100);
        EXPECT_FALSE(v->recordVideoStart);
        EXPECT_TRUE(shown(v->liveVideoOnBtn));
        EXPECT_EQ(GLOB::run.busy, nullptr);
    }
}

// A recording that ends before it runs (the home station went away, the stop reached it first)
// stays ended: the second after its name does not turn it back into a running recording, a name
// that arrives after the end plays nothing, and the busy overlay comes down with the end.
TEST_F(ReceiverCommands, ARecordingEndedBeforeItRunsStaysEnded)
{
    for (bool nameFirst : {true, false}) {
        SCOPED_TRACE(nameFirst);
        ReceiverStation* v = openOnline();
        goLive(v);
        v->recordOn_clickHandler();
        const auto answerName = [this] {
            ASSERT_TRUE(sim().web().answerNext(QStringLiteral("/interfaces/getNewNameForFile.xml"),
                                               "<r><data><path>rec78</path></data></r>"));
        };
        if (nameFirst) {
            answerName();
            run(500);
            ASSERT_TRUE(GLOB::run.busy != nullptr);
        }
        const int recordWrites = writesOf(RED5::STREAMING_RECORD_COMMAND).size();
        v->liveVideoOff_clickHandler(); // as an offline frame does
        if (!nameFirst)
            answerName();
        run(1200);
        frames(1);
        EXPECT_FALSE(v->recordstream);
        EXPECT_FALSE(v->liveStreaming);
        EXPECT_FALSE(v->recordVideoStart);
        EXPECT_TRUE(GLOB::run.busy == nullptr);
        EXPECT_TRUE(shown(v->liveVideoOnBtn));
        EXPECT_FALSE(shown(v->recordVideoOff));
        EXPECT_EQ(writesOf(RED5::STREAMING_RECORD_COMMAND).size(), recordWrites);
        EXPECT_TRUE(server().players(QStringLiteral("rec78")).isEmpty());
        ReceiverConnect::reset();
    }
}

// A logout while the recording's stream name is still to come: the name that arrives afterwards
// starts no recording on the media server, which nobody would ever stop.
TEST_F(ReceiverCommands, AStreamNameArrivingAfterTheLogoutStartsNoRecording)
{
    ReceiverStation* v = openOnline();
    goLive(v);
    v->recordOn_clickHandler();
    const int controls = requests("/rex19.php");
    v->logOutBtn_clickHandler();
    run(ReceiverStation::logoutDelayMs + 10);
    ASSERT_EQ(requests("/interfaces/logout.xml"), 1);
    ASSERT_TRUE(sim().web().answerNext(QStringLiteral("/interfaces/getNewNameForFile.xml"),
                                       "<r><data><path>rec79</path></data></r>"));
    run(1100);
    frames(1);
    EXPECT_EQ(requests("/rex19.php"), controls);
    EXPECT_FALSE(v->recordstream);
    EXPECT_FALSE(v->liveStreaming);
    EXPECT_TRUE(server().players(QStringLiteral("rec79")).isEmpty());
}

// A recording whose first second passes without the home station in sight (the receiver's own
// connection dropped right after the name came): the overlay raised at the name's arrival comes
// down with the stop, also when the home station is back afterwards.
TEST_F(ReceiverCommands, ARecordingStoppedBeforeAnyFrameSawItRunningLowersItsOverlay)
{
    ReceiverStation* v = openOnline();
    goLive(v);
    v->recordOn_clickHandler();
    ASSERT_TRUE(sim().web().answerNext(QStringLiteral("/interfaces/getNewNameForFile.xml"),
                                       "<r><data><path>rec80</path></data></r>"));
    ASSERT_TRUE(GLOB::run.busy != nullptr);
    dropReceiver();
    run(1100);
    frames(2);
    ASSERT_FALSE(RED5::isPublisherOnline);
    EXPECT_FALSE(v->recordstream);
    EXPECT_FALSE(v->liveStreaming);
    EXPECT_TRUE(GLOB::run.busy == nullptr);
    // back in sight: idle, nothing left up (the restart's activity request is answered)
    run(ReceiverStation::reconnectDelayMs + 5000);
    while (sim().web().answerNext(QStringLiteral("/interfaces/myActivities.xml"), "<r><data/></r>")) {
    }
    waitOnline();
    ASSERT_TRUE(RED5::isPublisherOnline);
    EXPECT_TRUE(GLOB::run.busy == nullptr);
    EXPECT_TRUE(shown(v->liveVideoOnBtn));
}

// A recording's name that arrives while the home station is out of sight (gone away, or the
// receiver's connection lost) starts nothing: the command would wait in the shared object and
// have the home station record, with nobody to stop it, when it comes back.
TEST_F(ReceiverCommands, ARecordingNameArrivingWhileTheHomeStationIsAwayStartsNoRecording)
{
    for (bool connectionLost : {false, true}) {
        SCOPED_TRACE(connectionLost);
        homeOnline = true;
        ReceiverStation* v = openOnline();
        goLive(v);
        v->recordOn_clickHandler();
        const int records = writesOf(RED5::STREAMING_RECORD_COMMAND).size();
        const int controls = requests("/rex19.php");
        if (connectionLost) {
            dropReceiver();
        } else {
            homeOnline = false;
            for (int i = 0; i < 100 && RED5::isPublisherOnline; ++i)
                run(50);
        }
        frames(1);
        ASSERT_FALSE(RED5::isPublisherOnline);
        ASSERT_TRUE(sim().web().answerNext(QStringLiteral("/interfaces/getNewNameForFile.xml"),
                                           "<r><data><path>rec82</path></data></r>"));
        run(1100);
        frames(2);
        EXPECT_FALSE(v->recordVideoStart);
        EXPECT_FALSE(v->recordstream);
        EXPECT_TRUE(GLOB::run.busy == nullptr);
        EXPECT_TRUE(server().players(QStringLiteral("rec82")).isEmpty());
        EXPECT_EQ(requests("/rex19.php"), controls);
        homeOnline = true;
        run(ReceiverStation::reconnectDelayMs + 5000);
        while (sim().web().answerNext(QStringLiteral("/interfaces/myActivities.xml"), "<r><data/></r>")) {
        }
        waitOnline();
        ASSERT_TRUE(RED5::isPublisherOnline);
        EXPECT_EQ(writesOf(RED5::STREAMING_RECORD_COMMAND).size(), records);
        EXPECT_FALSE(slotValue(RED5::STREAMING_RECORD_COMMAND).isValid());
        EXPECT_TRUE(shown(v->liveVideoOnBtn));
        ReceiverConnect::reset();
    }
}

// A logout in the second between the recording's name and its running: the home station records
// already and is told to stop before the logout goes out.
TEST_F(ReceiverCommands, ALogoutInTheRecordingsFirstSecondStopsTheRecording)
{
    ReceiverStation* v = openOnline();
    goLive(v);
    v->recordOn_clickHandler();
    ASSERT_TRUE(sim().web().answerNext(QStringLiteral("/interfaces/getNewNameForFile.xml"),
                                       "<r><data><path>rec81</path></data></r>"));
    run(200);
    ASSERT_EQ(slotValue(RED5::STREAMING_RECORD_COMMAND), QVariant(QStringLiteral("rec81")));
    peer->reset(RED5::STREAMING_COMMAND); // the home station handled the live stop before it
    ASSERT_FALSE(slotValue(RED5::STREAMING_COMMAND).isValid());
    v->logOutBtn_clickHandler();
    EXPECT_TRUE(v->waitOpen(ReceiverStation::Wait::Logout));
    run(ReceiverStation::logoutDelayMs + 100);
    EXPECT_EQ(slotValue(RED5::STREAMING_COMMAND), QVariant(false));
    EXPECT_TRUE(server().players(QStringLiteral("rec81")).isEmpty());
    EXPECT_EQ(requests("/interfaces/logout.xml"), 1);
    run(1000);
    frames(1);
    EXPECT_FALSE(v->recordstream);
    EXPECT_FALSE(v->liveStreaming);
}

TEST_F(ReceiverCommands, TalkingPublishesTheMicrophoneMutesTheOutputAndStartsItsTraceAfterASecond)
{
    ReceiverStation* v = openOnline();
    goLive(v);
    v->talkToPet_clickHandler();
    run(0);
    EXPECT_TRUE(v->talking);
    EXPECT_TRUE(server().isLive(QStringLiteral("audio42")));
    EXPECT_EQ(slotValue(RED5::LISTEN_AUDIO_COMMAND), QVariant(true));
    EXPECT_EQ(sim().sound().globalVolume(), 0.0);
    EXPECT_EQ(ReceiverStation::opacity(v->liveVideoOffBtn), 0.3);
    EXPECT_FALSE(shown(v->zoomButtons));
    run(999);
    EXPECT_FALSE(shown(v->stoptalktopetbtn));
    EXPECT_FALSE(sim().performance().log().contains(QStringLiteral("start Talk2PetTime")));
    run(1);
    EXPECT_TRUE(shown(v->stoptalktopetbtn));
    EXPECT_TRUE(sim().performance().log().contains(QStringLiteral("start Talk2PetTime")));
    auto mic = sim().microphones().lastHandle();
    ASSERT_TRUE(mic);
    EXPECT_EQ(mic->gain(), 75);
    EXPECT_EQ(mic->silenceLevel(), 0);

    v->talkToPet_clickHandler();
    EXPECT_FALSE(v->talking);
    EXPECT_EQ(slotValue(RED5::LISTEN_AUDIO_COMMAND), QVariant(false));
    EXPECT_EQ(mic->gain(), 0);
    EXPECT_EQ(mic->silenceLevel(), 10);
    run(1999);
    EXPECT_EQ(sim().sound().globalVolume(), 0.0);
    run(1);
    EXPECT_EQ(sim().sound().globalVolume(), 1.0);
    EXPECT_EQ(mic->gain(), 50);
    EXPECT_EQ(mic->silenceLevel(), 2);
    EXPECT_TRUE(shown(v->talktopetbtn));
    EXPECT_TRUE(shown(v->zoomButtons));
}

TEST_F(ReceiverCommands, LiveVideoOffDuringATalkEndsTheTalk)
{
    ReceiverStation* v = openOnline();
    goLive(v);
    v->talkToPet_clickHandler();
    run(1000);
    v->liveVideoOff01_clickHandler();
    run(100);
    EXPECT_FALSE(v->talking);
    EXPECT_EQ(slotValue(RED5::LISTEN_AUDIO_COMMAND), QVariant(false));
    EXPECT_EQ(sim().sound().globalVolume(), 1.0);
    EXPECT_FALSE(server().isLive(QStringLiteral("audio42")));
}

// A talk that ends within its first second (the immediate stop, as when the home station goes
// away) keeps its end: no stop-talk control and no loud microphone; the overlay it raised comes
// down on time.
TEST_F(ReceiverCommands, ATalkEndedWithinItsFirstSecondStaysEndedAndLowersItsOverlay)
{
    ReceiverStation* v = openOnline();
    goLive(v);
    v->talkToPet_clickHandler();
    run(0);
    ASSERT_TRUE(GLOB::run.busy != nullptr);
    run(500);
    v->liveVideoOff_clickHandler();
    ASSERT_FALSE(v->talking);
    run(500);
    EXPECT_TRUE(GLOB::run.busy == nullptr);
    EXPECT_FALSE(shown(v->stoptalktopetbtn));
    auto mic = sim().microphones().lastHandle();
    ASSERT_TRUE(mic);
    EXPECT_EQ(mic->gain(), 50);
}

// Live video turned off in the two seconds after a talk: the end of the talk brings the sound
// back but not the commands of live video.
TEST_F(ReceiverCommands, LiveVideoOffRightAfterATalkKeepsTheLiveCommandsHidden)
{
    ReceiverStation* v = openOnline();
    goLive(v);
    v->talkToPet_clickHandler();
    run(1000);
    v->talkToPet_clickHandler();
    run(100);
    v->liveVideoOff01_clickHandler();
    run(100);
    frames(1);
    ASSERT_FALSE(v->liveStreaming);
    run(2000);
    frames(1);
    EXPECT_EQ(sim().sound().globalVolume(), 1.0);
    EXPECT_TRUE(GLOB::run.busy == nullptr);
    EXPECT_TRUE(shown(v->liveVideoOnBtn));
    for (QWidget* w : {static_cast<QWidget*>(v->recordVideoOn), static_cast<QWidget*>(v->switchcamerabtn),
                       static_cast<QWidget*>(v->takesnapshotbtn), static_cast<QWidget*>(v->talktopetbtn),
                       static_cast<QWidget*>(v->stoptalktopetbtn)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_FALSE(shown(w));
    }
}

TEST_F(ReceiverCommands, ACameraSwitchStopsAsksAndTurnsLiveVideoOnAgain)
{
    ReceiverStation* v = openOnline();
    goLive(v);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        v->switchcamera01_clickHandler();
        EXPECT_EQ(slotValue(RED5::STREAMING_COMMAND), QVariant(false));
        run(100);
        EXPECT_TRUE(v->switchCamAction);
        EXPECT_EQ(slotValue(RED5::CAMS_COMMAND), QVariant(QStringList{QStringLiteral("1")}));
        EXPECT_TRUE(hasEvent(QStringLiteral("ReceiverCamSwitch")));
        EXPECT_FALSE(shown(v->liveVideoOnBtn));
        // the home station takes the switch and resets the slot
        peer->reset(RED5::CAMS_COMMAND);
        run(1500);
        auto dialog = sim().dialogs().top();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->request.title, sim().strings().get(QStringLiteral("live_video05")));
        sim().dialogs().choose(dialog, 0);
        run(100);
        EXPECT_FALSE(v->switchCamAction);
        EXPECT_TRUE(v->liveStreaming);
        EXPECT_EQ(slotValue(RED5::STREAMING_COMMAND), QVariant(true));
    }
    EXPECT_EQ(writesOf(RED5::CAMS_COMMAND).count(QVariant(QStringList{QStringLiteral("1")})), 2);
}

TEST_F(ReceiverCommands, WithoutNativeDialogsTheCameraSwitchEndsByItself)
{
    ReceiverStation* v = openOnline();
    goLive(v);
    sim().dialogs().setSupported(false);
    v->switchcamera01_clickHandler();
    run(1700);
    EXPECT_FALSE(v->switchCamAction);
    EXPECT_TRUE(v->liveStreaming);
}

// A camera switch that the logout (or the home key) overtakes: its end turns no live video on,
// whether the dialog was still to come, open, or not available at all.
TEST_F(ReceiverCommands, ACameraSwitchOvertakenByTheLogoutTurnsNoLiveVideoOn)
{
    enum class Way { LogoutBeforeDialog, LogoutWithoutDialogs, HomeKeyWhileDialogOpen };
    for (Way way : {Way::LogoutBeforeDialog, Way::LogoutWithoutDialogs, Way::HomeKeyWhileDialogOpen}) {
        SCOPED_TRACE(static_cast<int>(way));
        sim().dialogs().setSupported(way != Way::LogoutWithoutDialogs);
        ReceiverStation* v = openOnline();
        goLive(v);
        v->switchcamera01_clickHandler();
        run(100);
        ASSERT_TRUE(v->switchCamAction);
        if (way == Way::HomeKeyWhileDialogOpen) {
            run(1500);
            ASSERT_TRUE(sim().dialogs().top());
            sim().appState().pressHome();
            frames(1);
        } else {
            v->logOutBtn_clickHandler();
        }
        const int liveOns = writesOf(RED5::STREAMING_COMMAND).count(QVariant(true));
        run(1600);
        if (auto dialog = sim().dialogs().top())
            sim().dialogs().choose(dialog, 0);
        run(300);
        frames(2);
        EXPECT_EQ(writesOf(RED5::STREAMING_COMMAND).count(QVariant(true)), liveOns);
        EXPECT_FALSE(v->liveStreaming);
        EXPECT_FALSE(v->switchCamAction);
        EXPECT_TRUE(server().players(kPair).isEmpty());
        ASSERT_TRUE(sim().web().answerNext(QStringLiteral("/interfaces/logout.xml"),
                                           "<r><data><status>OK</status></data></r>"));
        frames(nav().transitionFrames() + 2);
        QUEMBOService::RED5_PATH = QStringLiteral("rtmp://media.test:1935/live");
        ReceiverConnect::reset();
    }
}

TEST_F(ReceiverCommands, QualityDesktopQualityAndAutomaticSound)
{
    ReceiverStation* v = openOnline();
    // both quality controls write the opposite of the last known state
    v->hqbtn_clickHandler();
    run(50);
    EXPECT_EQ(slotValue(RED5::HQ_COMMAND), QVariant(true));
    EXPECT_TRUE(v->HQ);
    EXPECT_FALSE(v->hqbtn->isEnabled());
    v->lqbtn->click();
    run(50);
    EXPECT_EQ(slotValue(RED5::HQ_COMMAND), QVariant(false));
    EXPECT_TRUE(v->hqbtn->isEnabled());

    // the notice opens at the first switch-on of the instance only
    v->desktophqoff->click();
    EXPECT_EQ(slotValue(RED5::RECEIVER_DESKTOP_MAC), QVariant(1.0));
    EXPECT_TRUE(shown(v->desktophqon));
    EXPECT_FALSE(shown(v->desktophqoff));
    EXPECT_EQ(countPopUps(), 1);
    v->desktophqon->click();
    EXPECT_EQ(slotValue(RED5::RECEIVER_DESKTOP_MAC), QVariant(0.0));
    v->desktophqoff->click();
    EXPECT_EQ(countPopUps(), 1);
    EXPECT_EQ(v->desktophqclick, 2);

    const bool before = v->autonoise;
    v->autosoundbtn_clickHandler();
    EXPECT_EQ(slotValue(RED5::AUTONOISE_COMMAND), QVariant(!before));
    EXPECT_EQ(v->autosoundgroup->property("picture").toString(),
              before ? QStringLiteral("button_autosound_off.png") : QStringLiteral("button_autosound_on.png"));
}

TEST_F(ReceiverCommands, TheActivitiesControlResetsTheZoomAndOpensTheActivities)
{
    ReceiverStation* v = openOnline();
    v->zoomEnd = 3;
    RED5::zoomEndNumber(3);
    v->activitiesBtn_clickHandler();
    EXPECT_EQ(v->zoomEnd, 0);
    EXPECT_EQ(slotValue(RED5::ZOOMEND_NUMBER), QVariant(0.0));
    frames(nav().transitionFrames() + 2);
    EXPECT_EQ(nav().activeView()->objectName(), QStringLiteral("ActivitiesView"));
}

// The snapshot pop-up's way to the activities: live video goes off as by its own control, and two
// seconds later the activities screen opens as by the activities control.
TEST_F(ReceiverCommands, TheSnapshotPopUpsWayToTheActivitiesEndsLiveVideoFirst)
{
    ReceiverStation* v = openOnline();
    goLive(v);
    v->zoomIn_clickHandler();
    run(50);
    GLOB::goToActivities = true;
    frames(1);
    EXPECT_FALSE(GLOB::goToActivities);
    EXPECT_EQ(slotValue(RED5::STREAMING_COMMAND), QVariant(false));
    run(100);
    frames(1);
    EXPECT_FALSE(v->liveStreaming);
    EXPECT_TRUE(shown(v->liveVideoOnBtn));
    run(1800);
    EXPECT_EQ(nav().activeView(), v);
    run(100);
    EXPECT_EQ(v->zoomEnd, 0);
    EXPECT_EQ(slotValue(RED5::ZOOMEND_NUMBER), QVariant(0.0));
    EXPECT_TRUE(hasEvent(QStringLiteral("gotoActivityReceiver")));
    frames(nav().transitionFrames() + 2);
    EXPECT_EQ(nav().activeView()->objectName(), QStringLiteral("ActivitiesView"));
}

} // namespace
