// The remote logout of a home station: it waits for the home station, asks once, commands the
// logout through the shared object, waits for the home station to leave and finishes once.
#include "AccountFixture.h"
#include "account/RemoteLogout.h"
#include "core/AppSettings.h"
#include "platform/sim/SimMediaServer.h"
#include "platform/sim/SimPeerStation.h"
#include "platform/ui/PopUpManager.h"
#include "station/RED5.h"
#include <QLabel>
#include <memory>

namespace {

const QString kObject = QStringLiteral("user_42");
const char* kLogout = "/interfaces/logout.xml";
const char* kRelease = "/interfaces/takeover/7.xml";

class RemoteLogoutTest : public AccountFixture {
protected:
    RemoteLogoutTest()
    {
        GLOB::licenseID = QStringLiteral("42");
        GLOB::setIsPublisher(false);
        GLOB::setUserID(QStringLiteral("7"));
        QUEMBOService::RED5_PATH = QStringLiteral("rtmp://media.test:1935/live");
        // the home station of the pair: it answers presence questions while it runs, and
        // leaves when it is told to
        home = std::make_unique<platform::SimPeerStation>(sim().media().serverPtr());
        home->connect();
        sim().advance(0);
        home->join(kObject);
        sim().advance(0);
        home->onMessage = [this](const QString& handler, const QVariantList& args) {
            if (running && handler == QLatin1String("isPublisherOn") && args.value(0) != QVariant("home"))
                home->broadcast(QStringLiteral("get_message"), {QStringLiteral("home"), QStringLiteral("publisher")});
        };
        home->onSync = [this](const platform::SlotMap& all) {
            if (obeys && all.value(RED5::REMOTE_LOGOUT_STATION_COMMAND) == QVariant(true))
                running = false;
        };
    }

    RemoteLogout* openView()
    {
        auto* v = open<RemoteLogout>();
        settle();
        return v;
    }
    // Until the receiver has seen the home station (the first decision of the presence ping).
    void untilOnline()
    {
        // frame by frame, so that the frame that first sees it is the last one run
        for (int i = 0; i < 24 * 20 && !RED5::isPublisherOnline; ++i)
            frames(1);
        ASSERT_TRUE(RED5::isPublisherOnline);
    }
    platform::MediaValue commandSlot()
    {
        return home->slotValues().value(RED5::REMOTE_LOGOUT_STATION_COMMAND);
    }
    QString text(const char* key) { return sim().strings().get(QLatin1String(key)); }

    std::unique_ptr<platform::SimPeerStation> home;
    bool running = true;
    bool obeys = true;
};

TEST_F(RemoteLogoutTest, WaitsForTheHomeStationAndAsksOnceAtTheFirstFrameItIsOnline)
{
    running = false;
    auto* v = openView();
    sim().advance(10000);
    EXPECT_EQ(v->stationonlinelbl01->text(), text("remote_logout03"));
    EXPECT_TRUE(v->stationonlinelbl02->text().isEmpty());
    EXPECT_EQ(dialogs().createdCount(), 0) << "no time-out, no question while it is away";

    running = true;
    untilOnline();
    EXPECT_EQ(v->count, 1);
    EXPECT_EQ(v->stationonlinelbl02->text(), text("remote_logout04"));
    const auto question = dialogs().top();
    ASSERT_TRUE(question);
    EXPECT_TRUE(question->actionSheet);
    EXPECT_EQ(question->request.title, text("remote_logout02"));
    EXPECT_EQ(question->request.message, text("remote_logout02a"));
    EXPECT_FALSE(question->request.cancelable);
    EXPECT_EQ(question->request.options[0].index, 1);
    EXPECT_EQ(question->request.options[1].index, 2);
    EXPECT_EQ(question->request.options[1].style, platform::OptionStyle::Destructive);

    frames(10);
    EXPECT_GT(v->count, 1);
    EXPECT_EQ(dialogs().createdCount(), 1);
}

TEST_F(RemoteLogoutTest, YesCommandsTheLogoutAndFinishesOnceTheHomeStationHasLeft)
{
    auto* v = openView();
    untilOnline();
    dialogs().choose(dialogs().top(), 0); // yes
    sim().advance(0);
    EXPECT_EQ(commandSlot(), platform::MediaValue(true));
    EXPECT_TRUE(GLOB::run.busy);

    // the home station leaves within the 4000 ms; the view confirms only when they are over
    sim().advance(RemoteLogout::commandMs - 100);
    EXPECT_FALSE(RED5::isPublisherOnline);
    EXPECT_FALSE(v->confirmLogout);
    EXPECT_EQ(requests(kRelease), 0);
    sim().advance(100);
    EXPECT_EQ(commandSlot(), QVariant(false));
    EXPECT_EQ(v->stationonlinelbl03->text(), text("remote_logout05"));

    frames(1); // the next frame sees it offline and confirmed
    EXPECT_EQ(v->stationonlinelbl04->text(), text("remote_logout06"));
    EXPECT_EQ(v->stationonlinelbl05->text(), text("remote_logout07"));
    frames(5);
    const auto* release = web().next(QLatin1String(kRelease));
    ASSERT_NE(release, nullptr);
    EXPECT_EQ(release->url(), AppSettings::origin() + "/interfaces/takeover/7.xml?station=h");
    EXPECT_FALSE(release->isPost());
    EXPECT_EQ(requests(kLogout), 1);
    EXPECT_EQ(v->count, 0);
    EXPECT_FALSE(v->confirmLogout);

    // the release is not awaited; its failure changes nothing
    web().fail(release->id);
    frames(10);
    EXPECT_EQ(requests(kRelease), 1) << "finishing runs once";
    EXPECT_EQ(requests(kLogout), 1);
    EXPECT_EQ(nav().activeView(), v);
    web().answerNext(QLatin1String(kLogout), "<a><data><status>OK</status></data></a>");
    settle();
    EXPECT_EQ(nav().activeView()->objectName(), "QuemboHomeView");
    EXPECT_FALSE(GLOB::run.busy);
}

TEST_F(RemoteLogoutTest, AHomeStationThatStaysOnlineKeepsTheViewConfirmedWithTheSlotReset)
{
    obeys = false;
    auto* v = openView();
    untilOnline();
    dialogs().choose(dialogs().top(), 0);
    sim().advance(RemoteLogout::commandMs + 10000);
    EXPECT_TRUE(v->confirmLogout);
    EXPECT_EQ(v->stationonlinelbl03->text(), text("remote_logout05"));
    EXPECT_TRUE(v->stationonlinelbl04->text().isEmpty());
    EXPECT_EQ(commandSlot(), QVariant(false));
    EXPECT_EQ(requests(kRelease), 0);
    EXPECT_EQ(requests(kLogout), 0);
}

TEST_F(RemoteLogoutTest, NoLogsOnlyThisDeviceOut)
{
    auto* v = openView();
    untilOnline();
    dialogs().choose(dialogs().top(), 1); // no
    EXPECT_TRUE(GLOB::remoteLogoutAlert);
    EXPECT_EQ(requests(kLogout), 1);
    sim().advance(5000);
    EXPECT_EQ(commandSlot(), platform::MediaValue());
    EXPECT_EQ(requests(kRelease), 0);
    EXPECT_EQ(nav().activeView(), v);
    web().answerNext(QLatin1String(kLogout), "<a/>");
    settle();
    EXPECT_EQ(nav().activeView()->objectName(), "QuemboHomeView");
}

TEST_F(RemoteLogoutTest, ALogoutWithoutAnAnswerSaysSoAndGoesBackToTheMainScreen)
{
    for (int answer : {0, 1}) {
        SCOPED_TRACE(answer == 0 ? "yes, after the home station left" : "no");
        running = true;
        auto* v = openView();
        untilOnline();
        dialogs().choose(dialogs().top(), answer);
        sim().advance(RemoteLogout::commandMs);
        frames(5);
        const auto* logout = web().next(QLatin1String(kLogout));
        ASSERT_NE(logout, nullptr);
        web().fail(logout->id);
        settle();
        EXPECT_FALSE(GLOB::run.busy);
        const auto notice = dialogs().top();
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->request.message, text("request_failed"));
        ASSERT_NE(nav().activeView(), v);
        EXPECT_EQ(nav().activeView()->objectName(), "SetupLicenses");
        dialogs().choose(notice, 0);
    }
}

TEST_F(RemoteLogoutTest, AQuestionThatCannotBeShownIsNotAskedAgain)
{
    dialogs().failCreation(1);
    auto* v = openView();
    untilOnline();
    frames(20);
    EXPECT_EQ(dialogs().createdCount(), 0);
    EXPECT_GT(v->count, 1);
    EXPECT_EQ(requests(kLogout), 0);
}

} // namespace
