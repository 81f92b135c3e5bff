// The home station's view on the roads that leave it for the screens above it: a logout lands on
// the login view, the activities control opens the activities screen.
#include "../station/HomeStationFixture.h"
#include "account/QuemboHomeView.h"
#include "platform/ui/VideoDisplay.h"
#include "station/SoundsController.h"
#include <QPointer>
#include <QPushButton>

using platform::MediaValue;

namespace {

class HomeStationView : public HomeStationFixture {
protected:
    SystemActivePublisherNormal& v() { return *view; }
    // The logout's reply, then the slide to the login view.
    void answerLogoutAndLand()
    {
        ASSERT_TRUE(answer(QStringLiteral("/logout.xml"), "<a><status>OK</status></a>"));
        settle();
        frames(nav().transitionFrames() + 2);
        flushDeletes();
        EXPECT_NE(qobject_cast<QuemboHomeView*>(nav().activeView()), nullptr);
    }
};

TEST_F(HomeStationView, LogoutClearsItsSlotsAndTheReplyShowsTheLoginView)
{
    open();
    peer->write(RED5::SYNCHRONIZE_WEBSPEED, 3.0);
    command(RED5::STREAMING_COMMAND, true);
    ASSERT_TRUE(server().isLive(kPair));
    v().zoomEndHomestation = 3;
    v().vdisplay->setPictureMask(QRectF(0, 0, 10, 10));

    tap(v().logoutPanel);
    settle();
    EXPECT_FALSE(v().vdisplay->hasPictureMask());
    EXPECT_EQ(v().zoomEndHomestation, 0);
    EXPECT_EQ(peerSlot(RED5::LAST_VIDEORECORD_COMMAND), MediaValue(false));
    EXPECT_FALSE(peerHas(RED5::SYNCHRONIZE_WEBSPEED));
    EXPECT_FALSE(peerHas(RED5::STREAMING_COMMAND));
    EXPECT_FALSE(peerHas(RED5::REMOTE_LOGOUT_STATION_COMMAND));
    EXPECT_EQ(v().quality, -1);
    EXPECT_FALSE(RED5::redConnected);

    answerLogoutAndLand();
    EXPECT_TRUE(GLOB::homeStationRunning);
    EXPECT_FALSE(view) << "the view that logged out is gone";
}

// The logout closes the connection at once, while its reply may come much later: neither the
// start's connection test nor a reconnection already pending may connect the station again,
// nor report it alive, in between.
TEST_F(HomeStationView, LogoutWaitingForItsReplyIsNotUndoneByAReconnection)
{
    for (bool lostFirst : {false, true}) {
        SCOPED_TRACE(lostFirst);
        open();
        if (lostFirst) {
            server().dropAll(); // a reconnection is now 2000 ms away
            settle();
            sim().advance(500);
        }
        const int attempts = int(server().attempts().size());
        const int alives = sentTo(QStringLiteral("/alive.xml"));
        const int logouts = sentTo(QStringLiteral("/logout.xml"));
        v().logOutVerUzorion_clickHandler();
        settle();
        ASSERT_EQ(sentTo(QStringLiteral("/logout.xml")), logouts + 1);
        ASSERT_FALSE(RED5::redConnected);
        sim().advance(10000 + 2000 + 100); // past the test and a restart it would have asked for
        settle();
        EXPECT_EQ(int(server().attempts().size()), attempts);
        EXPECT_EQ(sentTo(QStringLiteral("/alive.xml")), alives);
        EXPECT_FALSE(RED5::redConnected);

        answerLogoutAndLand();
        EXPECT_FALSE(RED5::redConnected);
    }
}

// The role stays held when the logout gets no answer: the station says so and goes on running,
// so that the owner can still watch, and a later logout can succeed.
TEST_F(HomeStationView, LogoutWithoutAnAnswerSaysSoAndTheStationGoesOn)
{
    open();
    tap(v().logoutPanel);
    settle();
    ASSERT_FALSE(RED5::redConnected);
    const int alives = sentTo(QStringLiteral("/alive.xml"));
    const int attempts = int(server().attempts().size());
    ASSERT_TRUE(sim().web().fail(lastTo(QStringLiteral("/logout.xml"))->id));
    settle();
    EXPECT_EQ(GLOB::run.busy, nullptr);
    const auto notice = sim().dialogs().top();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->request.message, sim().strings().get(QStringLiteral("request_failed")));
    EXPECT_EQ(nav().activeView(), view.data());

    sim().advance(2000);
    settle();
    EXPECT_TRUE(RED5::redConnected);
    EXPECT_EQ(int(server().attempts().size()), attempts + 1);
    EXPECT_EQ(sentTo(QStringLiteral("/alive.xml")), alives + 1);
    EXPECT_EQ(lastTo(QStringLiteral("/alive.xml"))->form(QStringLiteral("status")), QStringLiteral("1"));
    EXPECT_NE(SoundsController::mic(), nullptr);
    EXPECT_TRUE(v().detector.activated);

    // running again: a loss is reconnected, and the next logout lands on the login view
    server().dropAll();
    settle();
    sim().advance(2000);
    settle();
    EXPECT_TRUE(RED5::redConnected);
    tap(v().logoutPanel);
    settle();
    answerLogoutAndLand();
}

TEST_F(HomeStationView, FirstUseHintGoesWithItsView)
{
    GLOB::setFirstUseVerUzorion(true);
    open();
    auto hint = sim().dialogs().withTitle(QStringLiteral("INFO"));
    ASSERT_TRUE(hint);
    command(RED5::REMOTE_LOGOUT_STATION_COMMAND, true);
    answerLogoutAndLand();
    EXPECT_FALSE(hint->isOpen());
    EXPECT_TRUE(GLOB::firstUseVerUzorion()) << "it comes again at the next start";

    open();
    EXPECT_TRUE(sim().dialogs().withTitle(QStringLiteral("INFO")));
}

TEST_F(HomeStationView, AwayOnTheActivitiesScreenTheViewStillObeysUntilANewOneStarts)
{
    open();
    command(RED5::STREAMING_COMMAND, true);
    tap(v().activitiesBtn);
    frames(nav().transitionFrames() + 2);
    flushDeletes();
    // leaving stops the publish, yet the instance stays and carries out what comes meanwhile
    ASSERT_TRUE(view);
    EXPECT_FALSE(v().isOnStage());
    EXPECT_FALSE(v().detector.activated);
    command(RED5::STREAMING_COMMAND, true);
    EXPECT_TRUE(server().isLive(kPair));
    EXPECT_FALSE(peerHas(RED5::STREAMING_COMMAND));

    QPointer<SystemActivePublisherNormal> away = view;
    open();
    flushDeletes();
    EXPECT_FALSE(away) << "the newer view took over";
    EXPECT_TRUE(view);
}

} // namespace
