// The receiver's roads onto the login view: a logout from its view or from its connecting
// dialog lands there.
#include "../receiver/ReceiverConnectFixture.h"
#include "../receiver/ReceiverFixture.h"
#include "../receiver/ReceiverStartFixture.h"
#include "account/QuemboHomeView.h"
#include "core/GLOB.h"
#include "platform/ui/Navigator.h"
#include "receiver/ReceiverAppState.h"
#include "receiver/ReceiverConnect.h"

namespace {

class ReceiverCommands : public ReceiverFixture {};

// The home key (or the logout) right after a talk: the receiver is gone before the end of the
// talk comes round, and that end still gives the application its sound and the microphone its
// settings back, so that the next live picture is heard.
TEST_F(ReceiverCommands, TheEndOfATalkBringsTheSoundBackAlsoAfterTheReceiverIsGone)
{
    ReceiverStation* v = openOnline();
    goLive(v);
    v->talkToPet_clickHandler();
    run(1000);
    v->talkToPet_clickHandler();
    ASSERT_EQ(sim().sound().globalVolume(), 0.0);
    auto mic = sim().microphones().lastHandle();
    ASSERT_TRUE(mic);
    sim().appState().pressHome();
    frames(1);
    run(ReceiverStation::logoutDelayMs);
    ASSERT_EQ(requests("/interfaces/logout.xml"), 1);
    sim().web().answerNext(QStringLiteral("/interfaces/logout.xml"), "<r><data><status>OK</status></data></r>");
    frames(nav().transitionFrames() + 2);
    flushDeletes();
    ASSERT_EQ(nav().activeView()->objectName(), QStringLiteral("QuemboHomeView"));
    run(2000);
    EXPECT_EQ(sim().sound().globalVolume(), 1.0);
    EXPECT_TRUE(GLOB::run.busy == nullptr);
}

TEST_F(ReceiverConnectTest, LogOutOptionLogsOutAndNoDialogOpensUntilTheRoleIsChosenAgain)
{
    offlineFrame();
    sim().advance(20000);
    ASSERT_TRUE(sim().dialogs().choose(sim().dialogs().top(), "Log out"));
    EXPECT_EQ(ReceiverConnect::calls, 2);
    ASSERT_NE(sim().web().next("/interfaces/logout.xml"), nullptr);

    ASSERT_TRUE(sim().web().answerNext("/interfaces/logout.xml", "<data><status>OK</status></data>"));
    frames(30);
    EXPECT_NE(qobject_cast<QuemboHomeView*>(window().navigator()->activeView()), nullptr);

    for (int i = 0; i < 50; ++i)
        offlineFrame();
    EXPECT_EQ(progress().size(), 1u);

    // The main screen's receiver control.
    ReceiverConnect::calls = 0;
    offlineFrame();
    EXPECT_EQ(progress().size(), 2u);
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

} // namespace
