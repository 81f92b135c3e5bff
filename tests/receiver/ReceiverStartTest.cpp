// The receiver view's start, its presence handling, reconnection, logout and home key.
#include "ReceiverFixture.h"
#include "account/QuemboHomeView.h"
#include "core/PermissionAndroid.h"
#include "receiver/ReceiverAppState.h"
#include "receiver/ReceiverConnect.h"

namespace {

class ReceiverStart : public ReceiverFixture {
protected:
    // Until the view has seen its home station away (an earlier round may have left it online).
    void waitOffline()
    {
        for (int i = 0; i < 200 && RED5::isPublisherOnline; ++i)
            run(50);
        frames(1);
    }
    // The logout request, once its delay (and any stream's stop) has passed.
    const platform::SimWebRequests::Request* awaitLogout()
    {
        for (int i = 0; i < 100 && !sim().web().next(QStringLiteral("/interfaces/logout.xml")); ++i) {
            run(50);
            frames(1);
        }
        return sim().web().next(QStringLiteral("/interfaces/logout.xml"));
    }
};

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
    ASSERT_EQ(requests("/interfaces/alive.xml"), 1);
    EXPECT_EQ(sim().web().next(QStringLiteral("/interfaces/alive.xml"))->form(QStringLiteral("status")), QStringLiteral("1"));
    EXPECT_TRUE(GLOB::receiverRunning);

    // the first frames already see no home station
    ASSERT_EQ(sim().dialogs().progressDialogs().size(), 1u);
    EXPECT_TRUE(sim().dialogs().progressDialogs().front()->isOpen());
    EXPECT_FALSE(ReceiverConnect::connectedToHomestation);
    EXPECT_FALSE(shown(v->topmenue));
    EXPECT_FALSE(shown(v->liveVideoOnBtn));

    homeOnline = true;
    waitOnline();
    EXPECT_TRUE(ReceiverConnect::connectedToHomestation);
    EXPECT_TRUE(shown(v->topmenue));
    EXPECT_TRUE(shown(v->liveVideoOnBtn));
    EXPECT_TRUE(shown(v->activityReport));
    EXPECT_TRUE(shown(v->autosoundgroup));
    EXPECT_FALSE(shown(v->talktopetbtn));
    EXPECT_FALSE(shown(v->takesnapshotbtn));

    // and away again
    homeOnline = false;
    for (int i = 0; i < 100 && RED5::isPublisherOnline; ++i)
        run(50);
    frames(1);
    EXPECT_FALSE(shown(v->topmenue));
    EXPECT_FALSE(ReceiverConnect::connectedToHomestation);
}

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
        GLOB::setLanguage(QLatin1String(c.before));
        open();
        EXPECT_EQ(GLOB::getLanguage(), QLatin1String(c.after));
        EXPECT_EQ(sim().strings().locale(), QLatin1String(c.after));
    }
}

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
        GLOB::setLanguage(QLatin1String(c.language));
        v->activitieslbl->setText(QStringLiteral("unchanged"));
        v->myactivities(QString::fromUtf8(c.reply));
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
    ASSERT_GE(writes.size(), 3);
    EXPECT_TRUE(std::isnan(writes.first().toDouble()));
    EXPECT_FALSE(writes.at(1).isValid()); // the reset
    EXPECT_EQ(writes.at(2), QVariant(0.0));
}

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

TEST_F(ReceiverStart, LogoutWaitsForTheStreamToStopOnlyWhenOneRuns)
{
    for (bool live : {false, true}) {
        SCOPED_TRACE(live);
        ReceiverStation* v = openOnline();
        if (live)
            goLive(v);
        const int logouts = requests("/interfaces/logout.xml");
        const qint64 tapped = sim().scheduler().nowMs();
        v->logOutBtn_clickHandler();
        EXPECT_TRUE(ReceiverConnect::receiverLogoutByUser);
        EXPECT_TRUE(hasEvent(QStringLiteral("LogOut_Receiver")));
        // the logout's delay starts at once, or once the stream has stopped
        qint64 delayFrom = tapped;
        if (live) {
            EXPECT_EQ(slotValue(RED5::STREAMING_COMMAND), QVariant(false));
            EXPECT_TRUE(v->waitOpen(ReceiverStation::Wait::Logout));
            // the stop is reported by the stream and seen at a later frame
            while (v->waitOpen(ReceiverStation::Wait::Logout) && sim().scheduler().nowMs() < tapped + 1000)
                frames(1);
            ASSERT_FALSE(v->waitOpen(ReceiverStation::Wait::Logout));
            delayFrom = sim().scheduler().nowMs();
            ASSERT_GT(delayFrom, tapped);
        }
        run(int(delayFrom + ReceiverStation::logoutDelayMs - 1 - sim().scheduler().nowMs()));
        EXPECT_EQ(requests("/interfaces/logout.xml"), logouts);
        run(1);
        EXPECT_EQ(requests("/interfaces/logout.xml"), logouts + 1);
        EXPECT_FALSE(v->liveStreaming);
        sim().web().answerNext(QStringLiteral("/interfaces/logout.xml"), "<r><data><status>OK</status></data></r>");
        frames(nav().transitionFrames() + 2);
        EXPECT_EQ(nav().activeView()->objectName(), QStringLiteral("QuemboHomeView"));
        EXPECT_FALSE(ReceiverAppState::listening());
        // the next round starts from a fresh connection
        QUEMBOService::RED5_PATH = QStringLiteral("rtmp://media.test:1935/live");
        ReceiverConnect::reset();
    }
}

// A logout while a reconnection is pending ends the receiver's connection for good: the pending
// start does not connect again nor report the receiver alive after the logout went out.
TEST_F(ReceiverStart, ALogoutCancelsAPendingReconnection)
{
    for (int tapAfter : {500, ReceiverStation::reconnectDelayMs + 50}) {
        SCOPED_TRACE(tapAfter);
        ReceiverStation* v = openOnline();
        dropReceiver();
        run(tapAfter); // the second case: started again, its delayed start still to come
        const int attempts = server().attempts().size();
        const int alives = requests("/interfaces/alive.xml");
        const int logouts = requests("/interfaces/logout.xml");
        v->logOutBtn_clickHandler();
        run(ReceiverStation::reconnectDelayMs + ReceiverStation::startDelayMs + 500);
        EXPECT_EQ(requests("/interfaces/logout.xml"), logouts + 1);
        EXPECT_EQ(server().attempts().size(), attempts);
        EXPECT_EQ(requests("/interfaces/alive.xml"), alives);
        EXPECT_FALSE(RED5::initialized());
        sim().web().answerNext(QStringLiteral("/interfaces/logout.xml"), "<r><data><status>OK</status></data></r>");
        frames(nav().transitionFrames() + 2);
        QUEMBOService::RED5_PATH = QStringLiteral("rtmp://media.test:1935/live");
        ReceiverConnect::reset();
    }
}

// A logout without an answer leaves the role held on the web service: the receiver says so and
// goes on as after a lost connection, waiting for its home station with the connecting dialog.
TEST_F(ReceiverStart, ALogoutWithoutAnAnswerSaysSoAndTheReceiverGoesOn)
{
    enum Start { LogoutControl, HomeKey, ConnectingDialog };
    struct Case {
        const char* name;
        Start start;
        bool homeOnline;
    };
    const Case cases[] = {
        {"logout control during live video", LogoutControl, true},
        {"home key", HomeKey, true},
        {"home key while the dialog counts", HomeKey, false},
        {"log-out option of the connecting dialog", ConnectingDialog, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        homeOnline = c.homeOnline;
        ReceiverStation* v = c.homeOnline ? openOnline() : open();
        if (c.homeOnline) {
            // a dialog opened before the first answer says "available" at its next tick
            run(ReceiverConnect::kTickMs);
            if (const auto available = sim().dialogs().top())
                sim().dialogs().choose(available, 0);
        } else {
            waitOffline();
        }
        const auto& progress = sim().dialogs().progressDialogs();
        switch (c.start) {
        case LogoutControl: // shown only while the home station is online
            goLive(v);
            tap(v->exitbtnGroup);
            break;
        case HomeKey:
            sim().appState().pressHome();
            frames(1);
            break;
        case ConnectingDialog:
            run(ReceiverConnect::kTicks * ReceiverConnect::kTickMs);
            ASSERT_TRUE(sim().dialogs().choose(sim().dialogs().top(), ReceiverConnect::connectText06));
            break;
        }
        const auto* logout = awaitLogout();
        ASSERT_NE(logout, nullptr);
        // a failure takes its time: a counting dialog has seen the logout by then
        run(ReceiverConnect::kTickMs + 500);
        const int attempts = server().attempts().size();
        const int alives = requests("/interfaces/alive.xml");
        const size_t dialogsBefore = progress.size();
        ASSERT_TRUE(sim().web().fail(logout->id));
        frames(2);
        EXPECT_EQ(GLOB::run.busy, nullptr);
        EXPECT_EQ(sim().appState().endHolds(), 0);
        const auto notice = sim().dialogs().top();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->request.message, sim().strings().get(QStringLiteral("request_failed")));
        EXPECT_EQ(nav().activeView(), v);

        // connected again as after a loss, and reported alive
        run(ReceiverStation::reconnectDelayMs + ReceiverStation::startDelayMs);
        frames(2);
        EXPECT_TRUE(RED5::initialized());
        EXPECT_EQ(int(server().attempts().size()), attempts + 1);
        EXPECT_EQ(requests("/interfaces/alive.xml"), alives + 1);
        EXPECT_EQ(sim().web().all().back().form(QStringLiteral("status")), QStringLiteral("1"));
        // no connecting dialog over the notice; once it is closed, the waiting shows again
        EXPECT_EQ(progress.size(), dialogsBefore);
        ASSERT_TRUE(sim().dialogs().choose(notice, 0));
        run(0);
        if (c.homeOnline) {
            waitOnline();
            EXPECT_TRUE(shown(v->liveVideoOnBtn));
            EXPECT_TRUE(v->showVideoRecordPopUp);
            homeOnline = false; // and away later
        }
        waitOffline();
        ASSERT_EQ(progress.size(), dialogsBefore + 1);
        EXPECT_TRUE(progress.back()->isOpen());
        run(1000);
        EXPECT_TRUE(progress.back()->isOpen()) << "no logout flag left to close it";
        homeOnline = true;
        waitOnline();

        // and a later logout lands on the login view
        v->logOutBtn_clickHandler();
        logout = awaitLogout();
        ASSERT_NE(logout, nullptr);
        ASSERT_TRUE(sim().web().answer(logout->id, "<r><data><status>OK</status></data></r>"));
        frames(nav().transitionFrames() + 2);
        EXPECT_EQ(nav().activeView()->objectName(), QStringLiteral("QuemboHomeView"));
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
    run(2000);
    EXPECT_FALSE(sim().dialogs().withTitle(QStringLiteral("INFO")));

    // the process may end (a desktop's closed window) once the logout was answered, not before
    EXPECT_EQ(sim().appState().endHolds(), 1);
    ASSERT_TRUE(sim().web().answerNext(QStringLiteral("/interfaces/logout.xml"), "<r><data><status>OK</status></data></r>"));
    run(0);
    EXPECT_EQ(sim().appState().endHolds(), 0);
}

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
    flushDeletes();
    ASSERT_EQ(nav().activeView()->objectName(), QStringLiteral("ActivitiesView"));
    sim().appState().pressHome();
    frames(1);
    run(ReceiverStation::logoutDelayMs + 10);
    EXPECT_EQ(requests("/interfaces/logout.xml"), 1);
}

TEST_F(ReceiverStart, TheScreenIsRestoredOnceAfterADeactivation)
{
    open();
    sim().appState().deactivate();
    sim().appState().activate();
    sim().appState().activate();
    EXPECT_EQ(sim().appState().restoreScreenCalls(), 1);
}

} // namespace
