// Freeing station roles from the main screen: the address, what a reply leads to, and that the
// busy overlay never stays up.
#include "MainScreenFixture.h"
#include "account/RoleRelease.h"
#include "core/AppSettings.h"
#include <QListWidget>

namespace {

class RoleReleaseTest : public MainScreenFixture {
protected:
    RoleReleaseTest() { firstUseDone(); }

    const platform::SimWebRequests::Request* release()
    {
        for (const auto* r : web().pending())
            if (r->path().startsWith(QLatin1String("/interfaces/takeover/")))
                return r;
        return nullptr;
    }
    int releasesSent()
    {
        int n = 0;
        for (const auto& r : web().all())
            n += r.path().startsWith(QLatin1String("/interfaces/takeover/")) ? 1 : 0;
        return n;
    }
};

TEST_F(RoleReleaseTest, AddressNamesTheEncodedAccountAndTheRoles)
{
    const QString base = AppSettings::origin() + "/interfaces/takeover/";
    GLOB::setUserID(QStringLiteral("7"));
    EXPECT_EQ(RoleRelease::address(RoleRelease::Roles::HomeStation), base + "7.xml?station=h");
    EXPECT_EQ(RoleRelease::address(RoleRelease::Roles::Receiver), base + "7.xml?station=r");
    EXPECT_EQ(RoleRelease::address(RoleRelease::Roles::All), base + "7.xml");

    // an id from a reply cannot reach another path or add a query
    GLOB::setUserID(QStringLiteral("../x?y=1&z #"));
    EXPECT_EQ(RoleRelease::address(RoleRelease::Roles::All), base + "..%2Fx%3Fy%3D1%26z%20%23.xml");

    for (const QString& none : {QString(), QStringLiteral("")}) {
        GLOB::setUserID(none);
        EXPECT_TRUE(RoleRelease::address(RoleRelease::Roles::HomeStation).isNull());
        EXPECT_FALSE(RoleRelease::send(RoleRelease::address(RoleRelease::Roles::HomeStation), [](bool) {
            ADD_FAILURE() << "no completion without a request";
        }));
    }
    EXPECT_TRUE(web().all().empty());
}

TEST_F(RoleReleaseTest, SheetChoicesSendTheirRoleAndOnlyAConfirmedReleaseLeaves)
{
    struct Case {
        const char* name;
        int position; // of the sheet's option
        const char* query;
        QByteArray reply; // empty: the request fails on the network
        bool leaves;
    };
    const Case cases[] = {
        {"receivers, confirmed", 0, "r", "<a><data><status>OK</status></data></a>", true},
        {"home stations, refused", 1, "h", "<a><data><status>ERROR</status></data></a>", false},
        {"all, confirmed", 2, nullptr, "<a><data><status>OK</status></data></a>", true},
        {"status outside data", 2, nullptr, "<a><status>OK</status></a>", false},
        {"not XML", 2, nullptr, "<html>busy", false},
        {"network failure", 1, "h", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // one pair full: the release sheet opens
        auto* s = mainScreen(freePair() + pair("2", "x", "0", "y", "0"));
        const auto sheet = dialogs().top();
        ASSERT_TRUE(sheet && sheet->actionSheet);
        dialogs().choose(sheet, c.position);
        EXPECT_TRUE(busy());

        const auto* r = release();
        ASSERT_NE(r, nullptr);
        EXPECT_FALSE(r->isPost());
        EXPECT_TRUE(r->url().startsWith(AppSettings::origin())) << "never at the login's web server";
        EXPECT_EQ(r->path(), "/interfaces/takeover/7.xml");
        EXPECT_EQ(r->query("station"), c.query ? QString::fromLatin1(c.query) : QString());
        if (c.reply.isEmpty())
            web().fail(r->id);
        else
            web().answer(r->id, c.reply);
        EXPECT_FALSE(busy());
        settle();
        if (c.leaves)
            EXPECT_EQ(activeName(), "QuemboHomeView");
        else
            EXPECT_EQ(nav().activeView(), s);
        while (auto top = dialogs().top())
            dialogs().choose(top, 0);
    }
}

// A release that gets no answer took the question or the sheet with it; with one pair, or none
// listed, nothing else could free the roles. Only the notice shows, then the same choice again.
TEST_F(RoleReleaseTest, AReleaseWithoutAnAnswerSaysSoAndOffersTheSameChoiceAgain)
{
    struct Case {
        const char* name;
        QByteArray pairs;
        const char* message; // of the question or the sheet
        int position;        // of the option that releases
        const char* query;
    };
    const Case cases[] = {
        {"sheet, no pair listed", pair("1", "x", "0", "y", "0"), "alert_license_release04", 2, nullptr},
        {"sheet, one pair full", freePair() + pair("2", "x", "0", "y", "0"), "alert_license_release01", 0, "r"},
        {"home-station question", pair("1", "me", "0", "x", "1"), "release_petstation", 0, "h"},
        {"receiver question", pair("1", "x", "1", "me", "0"), "release_receiver", 0, "r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* s = mainScreen(c.pairs);
        auto asking = dialogs().top();
        ASSERT_TRUE(asking);
        const QString message = asking->request.message;
        ASSERT_TRUE(message.startsWith(sim().strings().get(QLatin1String(c.message))));
        dialogs().choose(asking, c.position);
        const int before = dialogs().createdCount();
        ASSERT_NE(release(), nullptr);
        web().fail(release()->id);
        settle();
        EXPECT_FALSE(busy());
        EXPECT_EQ(nav().activeView(), s);
        EXPECT_EQ(dialogs().createdCount(), before + 1) << "the notice and nothing over it";
        const auto notice = dialogs().top();
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->request.message, sim().strings().get(QStringLiteral("request_failed")));

        dialogs().choose(notice, 0);
        settle();
        asking = dialogs().top();
        ASSERT_TRUE(asking);
        EXPECT_EQ(asking->request.message, message);
        dialogs().choose(asking, c.position);
        const auto* again = release();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->query("station"), c.query ? QString::fromLatin1(c.query) : QString());
        web().answer(again->id, "<a><data><status>OK</status></data></a>");
        settle();
        EXPECT_EQ(activeName(), "QuemboHomeView");
        while (auto top = dialogs().top())
            dialogs().choose(top, 0);
        while (const auto* pending = web().next())
            web().fail(pending->id);
    }
}

TEST_F(RoleReleaseTest, ReleaseQuestionsSendOnlyOnYes)
{
    // pair 1: this device still holds its home station; pair 2: its receiver
    auto* again = mainScreen(pair("1", "me", "0", "x", "1") + pair("2", "x", "1", "me", "0"));
    // row 0: the home-station question
    auto question = dialogs().top();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->request.message, sim().strings().get(QStringLiteral("release_petstation")));
    const int before = releasesSent();
    dialogs().choose(question, 1); // "No"
    EXPECT_EQ(releasesSent(), before);
    EXPECT_FALSE(busy());

    again->spinlist->setCurrentRow(1); // the receiver question
    question = dialogs().top();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->request.message, sim().strings().get(QStringLiteral("release_receiver")));
    dialogs().choose(question, 0); // "Yes"
    ASSERT_NE(release(), nullptr);
    EXPECT_EQ(release()->query("station"), "r");
    EXPECT_TRUE(busy());
}

TEST_F(RoleReleaseTest, WithoutAnAccountIdNothingIsSentAndTheOverlayComesDown)
{
    auto* s = mainScreen(freePair() + pair("2", "x", "0", "y", "0"));
    GLOB::setUserID(QString());
    dialogs().choose(dialogs().top(), 2);
    EXPECT_EQ(releasesSent(), 0);
    EXPECT_FALSE(busy());
    EXPECT_EQ(nav().activeView(), s);
}

} // namespace
