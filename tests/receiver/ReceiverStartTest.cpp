// The receiver view's start, its presence handling, reconnection, logout and home key.
#include "ReceiverStartFixture.h"
#include "core/PermissionAndroid.h"
#include "receiver/ReceiverAppState.h"
#include "receiver/ReceiverConnect.h"

namespace {

// homeOnline is cleared before open(), because the frames that run while the view opens already
// look for the home station. The test then takes one view through away, online and away again, so
// each block starts from the state the block before it left.
TEST_F(ReceiverStart, StartsConnectedShowsTheConnectingDialogWhileTheHomeStationIsAway)
{
    homeOnline = false;
    ReceiverStation* v = open();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Receiver sync"));
    EXPECT_TRUE(GLOB::remoteLogoutAlert);
    EXPECT_FALSE(ReceiverConnect::connectText11.isEmpty());
    EXPECT_EQ(ReceiverStation::opacity(v->zoomoutbtn), 0.3);
    EXPECT_TRUE(RED5::initialized());
    EXPECT_EQ(requests("/interfaces/myActivities.xml"), 1);
    // Asserted rather than expected: the next line dereferences what next() returns, and that is
    // null when no such request is waiting.
    ASSERT_EQ(requests("/interfaces/alive.xml"), 1);
    EXPECT_EQ(sim().web().next(QStringLiteral("/interfaces/alive.xml"))->form(QStringLiteral("status")), QStringLiteral("1"));
    EXPECT_TRUE(GLOB::receiverRunning);

    // the first frames already see no home station
    ASSERT_EQ(sim().dialogs().progressDialogs().size(), 1u);
    EXPECT_TRUE(sim().dialogs().progressDialogs().front()->isOpen());
    EXPECT_FALSE(ReceiverConnect::connectedToHomestation);
    EXPECT_FALSE(shown(v->topmenue));
    EXPECT_FALSE(shown(v->liveVideoOnBtn));

    // Nothing is called on the view here. It has to notice the returning home station by itself
    // while the frames run.
    homeOnline = true;
    waitOnline();
    EXPECT_TRUE(ReceiverConnect::connectedToHomestation);
    EXPECT_TRUE(shown(v->topmenue));
    EXPECT_TRUE(shown(v->liveVideoOnBtn));
    EXPECT_TRUE(shown(v->activityReport));
    EXPECT_TRUE(shown(v->autosoundgroup));
    // No live picture has been started yet, and these two controls stay hidden although the home
    // station is online.
    EXPECT_FALSE(shown(v->talktopetbtn));
    EXPECT_FALSE(shown(v->takesnapshotbtn));

    // and away again
    homeOnline = false;
    // Ends as soon as the view sees the home station gone, and after 100 * 50 ms = 5 s of
    // simulated time at the latest, so a flag that never falls fails the checks below instead of
    // hanging the test.
    for (int i = 0; i < 100 && RED5::isPublisherOnline; ++i)
        run(50);
    // One more frame lets the view carry the changed flag over to its controls before they are
    // read.
    frames(1);
    EXPECT_FALSE(shown(v->topmenue));
    EXPECT_FALSE(ReceiverConnect::connectedToHomestation);
}

// The region of the preference does not matter: "de-AT" gives de_DE and a bare "fr" gives fr_FR.
// English and a language outside the set change nothing, which is why "en-US" leaves de_DE
// standing and "it-IT" leaves en_US.
TEST_F(ReceiverStart, TheFirstPreferredLanguageSetsTheLanguage)
{
    struct Case {
        const char* preferred;
        const char* before;
        const char* after;
    };
    const Case cases[] = {{"pt-BR", "en_US", "pt_BR"}, {"de-AT", "en_US", "de_DE"}, {"fr", "de_DE", "fr_FR"},
                          {"es-MX", "en_US", "es_ES"}, {"en-US", "de_DE", "de_DE"}, {"it-IT", "en_US", "en_US"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preferred);
        sim().device().values().preferredLanguages = {QLatin1String(c.preferred)};
        // The starting language has to be in place before open(), since opening the view is what
        // applies the preference. Set afterwards, it would overwrite the result under test.
        GLOB::setLanguage(QLatin1String(c.before));
        open();
        EXPECT_EQ(GLOB::getLanguage(), QLatin1String(c.after));
        EXPECT_EQ(sim().strings().locale(), QLatin1String(c.after));
    }
}

// An empty data element is a valid list of no activities and reads as 0. A reply that is no XML,
// or that has no data element, leaves the label as it was.
TEST_F(ReceiverStart, TheActivityCountCarriesThePrefixOfTheLanguage)
{
    const QByteArray three = "<r><data><activity/><activity/><activity/></data></r>";
    struct Case {
        const char* language;
        QByteArray reply;
        const char* label;
    };
    const Case cases[] = {{"de_DE", three, "Aktivitäten: 3"},
                          {"pt_BR", three, "Atividades: 3"},
                          {"fr_FR", three, "Activités: 3"},
                          {"es_ES", three, "Actividades: 3"},
                          {"en_US", "<r><data></data></r>", "Activities: 0"},
                          {"en_US", "not xml", "unchanged"},
                          {"en_US", "<r><other/></r>", "unchanged"}};
    ReceiverStation* v = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The language changes under a view that is already open, so the prefix has to be looked
        // up for each reply and not once at opening.
        GLOB::setLanguage(QLatin1String(c.language));
        // A marker no reply can produce. Without it, a case that must leave the label alone could
        // not be told from one that wrote the same text again.
        v->activitieslbl->setText(QStringLiteral("unchanged"));
        v->myactivities(QString::fromUtf8(c.reply));
        // The expected labels hold letters outside ASCII, as in "Aktivitäten", so they must be
        // decoded as UTF-8. Read as Latin-1, each of those letters would turn into two characters.
        EXPECT_EQ(v->activitieslbl->text(), QString::fromUtf8(c.label));
    }
}

TEST_F(ReceiverStart, TheSyncSlotIsWrittenEveryFrameAndCarriesNaNUntilASyncResetsIt)
{
    homeOnline = false;
    ReceiverStation* v = open();
    // the frames' first write came back and was reset: from then on 0 (no high quality) goes out
    run(500);
    EXPECT_EQ(v->synchro, 0.0);
    const QVariantList writes = writesOf(RED5::SYNCHRONIZE_WEBSPEED);
    // Three entries are needed for the checks below: the first frame's write, its reset, and the
    // first write after the reset.
    ASSERT_GE(writes.size(), 3);
    // NaN compares unequal even to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(writes.first().toDouble()));
    EXPECT_FALSE(writes.at(1).isValid()); // the reset
    EXPECT_EQ(writes.at(2), QVariant(0.0));
}

// The count is not cleared by a reconnection that succeeds: the losses of one view read 1, 2, 3
// and so on up to 9. Even after the view is online again with a live picture, the next loss is
// still the tenth.
TEST_F(ReceiverStart, LossesOneToNineReconnectTheTenthStopsAndCountsAgainFromZero)
{
    ReceiverStation* v = openOnline();
    for (int loss = 1; loss <= 9; ++loss) {
        SCOPED_TRACE(loss);
        const int attempts = server().attempts().size();
        dropReceiver();
        run(0);
        EXPECT_EQ(v->reconnectTries, loss);
        EXPECT_FALSE(RED5::initialized());
        // Stops 1 ms short of both delays added together, so the run(1) below pins the attempt to
        // the exact millisecond: none before it, one at it.
        run(ReceiverStation::reconnectDelayMs + ReceiverStation::startDelayMs - 1);
        EXPECT_EQ(server().attempts().size(), attempts);
        run(1);
        EXPECT_EQ(server().attempts().size(), attempts + 1);
        EXPECT_TRUE(RED5::initialized());
    }
    waitOnline();
    goLive(v);
    ASSERT_TRUE(v->liveStreaming);
    const int attempts = server().attempts().size();
    dropReceiver();
    run(5000);
    EXPECT_EQ(v->reconnectTries, 0);
    EXPECT_FALSE(v->reconnectionDueToError);
    EXPECT_FALSE(v->liveStreaming);
    EXPECT_EQ(server().attempts().size(), attempts);

    // a later loss counts as the first again
    RED5::closeRed5();
    // After the tenth loss the receiver no longer connects by itself, so the test opens the
    // connection by hand. The view is still the same one, which shows that its counter restarted.
    RED5::init();
    run(0);
    dropReceiver();
    run(0);
    EXPECT_EQ(v->reconnectTries, 1);
}

TEST_F(ReceiverStart, ALivePictureIsStoppedOnceTheConnectionIsBack)
{
    ReceiverStation* v = openOnline();
    goLive(v);
    ASSERT_TRUE(shown(v->liveVideoOffBtn));
    dropReceiver();
    run(0);
    EXPECT_TRUE(v->reconnectionDueToError);
    // Both delays plus 10 ms for the new connection to be answered. The pending error flag and the
    // live picture are cleared together at that point, before the home station is waited for.
    run(ReceiverStation::reconnectDelayMs + ReceiverStation::startDelayMs + 10);
    EXPECT_FALSE(v->reconnectionDueToError);
    EXPECT_FALSE(v->liveStreaming);
    EXPECT_TRUE(RED5::redConnected);
    waitOnline();
    EXPECT_TRUE(RED5::isPublisherOnline);
    EXPECT_FALSE(v->recordVideoStart);
    EXPECT_FALSE(v->switchCamAction);
    EXPECT_TRUE(shown(v->liveVideoOnBtn));
    EXPECT_FALSE(shown(v->liveVideoOffBtn));
}

// A logout while a reconnection is pending ends the receiver's connection for good: the pending
// start does not connect again nor report the receiver alive after the logout went out.
TEST_F(ReceiverStart, ALogoutCancelsAPendingReconnection)
{
    // The second value lies 50 ms into the start delay, after the reconnect delay has run out, so
    // the logout has to cancel that later wait as well.
    for (int tapAfter : {500, ReceiverStation::reconnectDelayMs + 50}) {
        SCOPED_TRACE(tapAfter);
        ReceiverStation* v = openOnline();
        dropReceiver();
        run(tapAfter); // the second case: started again, its delayed start still to come
        // Requests and attempts add up over both passes, so the checks compare with the counts
        // taken just before the logout.
        const int attempts = server().attempts().size();
        const int alives = requests("/interfaces/alive.xml");
        const int logouts = requests("/interfaces/logout.xml");
        v->logOutBtn_clickHandler();
        // Longer than both delays together, so a start that was still pending would have shown up
        // in the counts by now.
        run(ReceiverStation::reconnectDelayMs + ReceiverStation::startDelayMs + 500);
        EXPECT_EQ(requests("/interfaces/logout.xml"), logouts + 1);
        EXPECT_EQ(server().attempts().size(), attempts);
        EXPECT_EQ(requests("/interfaces/alive.xml"), alives);
        EXPECT_FALSE(RED5::initialized());
        sim().web().answerNext(QStringLiteral("/interfaces/logout.xml"), "<r><data><status>OK</status></data></r>");
        frames(nav().transitionFrames() + 2);
        // This path and the state of ReceiverConnect are static and outlive the view, so they are
        // put back to known values before the next pass opens a receiver.
        QUEMBOService::RED5_PATH = QStringLiteral("rtmp://media.test:1935/live");
        ReceiverConnect::reset();
    }
}

TEST_F(ReceiverStart, TheHomeKeyReportsAbsentStopsAtOnceAndLogsOutOnTheNextFrame)
{
    ReceiverStation* v = openOnline();
    goLive(v);
    const int alives = requests("/interfaces/alive.xml");
    sim().appState().pressHome();
    EXPECT_EQ(requests("/interfaces/alive.xml"), alives + 1);
    // The newest request is the absence report: status 0, where opening the view sent 1. The
    // logout has not gone out yet.
    EXPECT_EQ(sim().web().all().back().form(QStringLiteral("status")), QStringLiteral("0"));
    EXPECT_FALSE(v->liveStreaming);
    EXPECT_FALSE(v->showVideoRecordPopUp);
    EXPECT_FALSE(ReceiverConnect::receiverLogoutByUser);
    frames(1);
    EXPECT_TRUE(ReceiverConnect::receiverLogoutByUser);
    run(ReceiverStation::logoutDelayMs);
    EXPECT_EQ(requests("/interfaces/logout.xml"), 1);

    // a recorded-video notice arriving now opens no dialog
    peer->write(RED5::LAST_VIDEORECORD_COMMAND, true);
    // Longer than the 1500 ms after which such a notice otherwise opens its dialog.
    run(2000);
    EXPECT_FALSE(sim().dialogs().withTitle(QStringLiteral("INFO")));

    // the process may end (a desktop's closed window) once the logout was answered, not before
    EXPECT_EQ(sim().appState().endHolds(), 1);
    ASSERT_TRUE(sim().web().answerNext(QStringLiteral("/interfaces/logout.xml"), "<r><data><status>OK</status></data></r>"));
    run(0);
    EXPECT_EQ(sim().appState().endHolds(), 0);
}

// The first receiver is left for the activities screen and a second one is opened. If the first
// still listened to the home key, both counts would rise by two.
TEST_F(ReceiverStart, OneHomeKeyPressGivesOneAliveReportAndOneLogoutAfterTheActivitiesScreen)
{
    // with or without storage, the receiver that follows the activities screen is the one watch
    for (bool storage : {false, true}) {
        SCOPED_TRACE(storage);
        PermissionAndroid::setImageAuthorised(storage);
        ReceiverStation* first = openOnline();
        first->activitiesBtn_clickHandler();
        frames(nav().transitionFrames() + 2);
        ASSERT_NE(nav().activeView(), first);
        open();
        waitOnline();
        const int alives = requests("/interfaces/alive.xml");
        const int logouts = requests("/interfaces/logout.xml");
        sim().appState().pressHome();
        frames(1);
        run(ReceiverStation::logoutDelayMs + 50);
        EXPECT_EQ(requests("/interfaces/alive.xml"), alives + 1);
        EXPECT_EQ(requests("/interfaces/logout.xml"), logouts + 1);
        ReceiverConnect::reset();
    }
}

TEST_F(ReceiverStart, TheHomeKeyOnTheActivitiesScreenStillLogsTheReceiverOut)
{
    PermissionAndroid::setImageAuthorised(true);
    ReceiverStation* v = openOnline();
    v->activitiesBtn_clickHandler();
    frames(nav().transitionFrames() + 2);
    // Carries out pending deletions before the key is pressed, so the logout cannot depend on an
    // object that was merely waiting to be deleted.
    flushDeletes();
    ASSERT_EQ(nav().activeView()->objectName(), QStringLiteral("ActivitiesView"));
    sim().appState().pressHome();
    frames(1);
    run(ReceiverStation::logoutDelayMs + 10);
    EXPECT_EQ(requests("/interfaces/logout.xml"), 1);
}

// The second activation has no deactivation before it and must not restore the screen again.
TEST_F(ReceiverStart, TheScreenIsRestoredOnceAfterADeactivation)
{
    open();
    sim().appState().deactivate();
    sim().appState().activate();
    sim().appState().activate();
    EXPECT_EQ(sim().appState().restoreScreenCalls(), 1);
}

} // namespace
