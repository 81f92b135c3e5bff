// The main screen: the pairs listed, the automatic role resume, the role evaluation with its
// questions and sheet, the role start and its permissions, the remote-logout entry and sizes.
#include "AccountFixture.h"
#include "account/RemoteLogout.h"
#include "account/SetupLicenses.h"
#include "core/AppSettings.h"
#include "core/HasToUpdate.h"
#include "core/PermissionAndroid.h"
#include "receiver/ReceiverConnect.h"
#include "receiver/ReceiverStation.h"
#include "station/SystemActivePublisherNormal.h"
#include "platform/sim/SimAnalytics.h"
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

const char* kLogin = "/interfaces/login.xml";

// A license element; "-" leaves an element out, "me" stands for this device's id.
QByteArray pair(const char* id, const char* homeDev, const char* homeFree, const char* recDev, const char* recFree)
{
    auto el = [](const char* name, const char* v) -> QByteArray {
        if (QByteArray(v) == "-")
            return {};
        const QByteArray value = QByteArray(v) == "me" ? GLOB::UID().toUtf8() : QByteArray(v);
        return "<" + QByteArray(name) + ">" + value + "</" + QByteArray(name) + ">";
    };
    return "<license>" + el("id", id) + el("name", (QByteArray("Pair ") + id).constData()) + el("homestation_devid", homeDev)
           + el("homestation_available", homeFree) + el("receiver_devid", recDev)
           + el("receiver_available", recFree) + "</license>";
}

class SetupLicensesTest : public AccountFixture {
protected:
    // Past the first use, with no update to offer: these tests look at the pairs only.
    SetupLicensesTest()
    {
        GLOB::setFirstInstall(true);
        GLOB::setTermsAccepted(true);
        HasToUpdate::setRemindUpdate(false);
    }
    SetupLicenses* screen(const QByteArray& licenses)
    {
        GLOB::SER()->firstLogIn(QStringLiteral("rex"), QStringLiteral("pw"), {});
        web().answerNext(QLatin1String(kLogin), loginReply("OK", licenses));
        auto* s = open<SetupLicenses>();
        return s;
    }
    void grant(bool cam, bool mic)
    {
        PermissionAndroid::setCamAuthorised(cam);
        PermissionAndroid::setMicAuthorised(mic);
    }
    void answerSecondLogin(const QByteArray& status)
    {
        web().answerNext(QLatin1String(kLogin), "<a><data><status>" + status + "</status></data></a>");
        settle();
    }
};

TEST_F(SetupLicensesTest, ARoleThisDeviceHeldIsResumedWithoutASecondLogin)
{
    struct Case {
        const char* name;
        QByteArray pairs;
        const char* view; // null: none pushed
        const char* licenseID;
        bool publisher;
    };
    const Case cases[] = {
        {"receiver of an earlier pair wins over a home station of a later one",
         pair("1", "x", "0", "me", "1") + pair("2", "me", "1", "y", "0"), "ReceiverStation", "1", false},
        {"home station first within a pair", pair("3", "me", "1", "me", "1"), "SystemActivePublisherNormal", "3", true},
        {"a role taken is not resumed", pair("4", "me", "0", "x", "1"), nullptr, nullptr, true},
        {"another device's free role is not resumed", pair("5", "x", "1", "y", "1"), nullptr, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GLOB::licenseID = QString();
        GLOB::setIsPublisher(true);
        auto* s = screen(c.pairs);
        const int logins = requests(kLogin);
        settle();
        EXPECT_EQ(requests(kLogin), logins) << "no second login step";
        if (c.view) {
            ASSERT_NE(nav().activeView(), s);
            EXPECT_EQ(nav().activeView()->objectName(), c.view);
            EXPECT_EQ(GLOB::licenseID, c.licenseID);
            EXPECT_EQ(GLOB::isPublisher(), c.publisher);
        } else {
            EXPECT_EQ(nav().activeView(), s);
            EXPECT_TRUE(GLOB::licenseID.isNull());
        }
        while (dialogs().top())
            dialogs().choose(dialogs().top(), 1);
    }
}

TEST_F(SetupLicensesTest, HomeStationHeldHereAndTakenAsksToReleaseIt)
{
    auto* s = screen(pair("1", "me", "0", "x", "1"));
    EXPECT_EQ(s->spinlist->count(), 1);
    EXPECT_EQ(s->spinlist->item(0)->text(), "Pair 1");
    const auto question = dialogs().top();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->request.title, "INFO");
    EXPECT_EQ(question->request.message, sim().strings().get(QStringLiteral("release_petstation")));
    EXPECT_FALSE(question->request.cancelable);
    EXPECT_EQ(question->request.options[0].index, 0);
    EXPECT_EQ(question->request.options[1].index, 1);
    EXPECT_TRUE(s->remoteLogout->isHidden());
    EXPECT_TRUE(s->receiverbutton->isEnabled());
    EXPECT_FALSE(s->homestatbutton->isEnabled());

    const int sent = int(web().all().size());
    dialogs().choose(question, 1); // "No"
    EXPECT_EQ(int(web().all().size()), sent);
    EXPECT_EQ(nav().activeView(), s);
}

TEST_F(SetupLicensesTest, ButtonsFollowTheSelectedPair)
{
    auto* s = screen(pair("1", "x", "0", "y", "1") + pair("2", "x", "1", "y", "0") + pair("3", "x", "1", "me", "0"));
    ASSERT_EQ(s->spinlist->count(), 3);
    // another device holds the home station: only the remote logout is offered for it
    EXPECT_FALSE(s->homestatbutton->isEnabled());
    EXPECT_TRUE(s->receiverbutton->isEnabled());
    EXPECT_TRUE(s->remoteLogout->isEnabled());

    s->spinlist->setCurrentRow(1);
    EXPECT_EQ(s->sellic, 1);
    EXPECT_TRUE(s->homestatbutton->isEnabled());
    EXPECT_FALSE(s->receiverbutton->isEnabled());
    EXPECT_FALSE(s->remoteLogout->isEnabled());
    EXPECT_EQ(dialogs().createdCount(), 0);

    // the receiver held here asks to release it, at every selection of the row
    s->spinlist->setCurrentRow(2);
    ASSERT_TRUE(dialogs().top());
    EXPECT_EQ(dialogs().top()->request.message, sim().strings().get(QStringLiteral("release_receiver")));
    EXPECT_TRUE(s->remoteLogout->isHidden());
    s->spinlist->setCurrentRow(0);
    s->spinlist->setCurrentRow(2);
    EXPECT_EQ(dialogs().createdCount(), 2);
    EXPECT_TRUE(s->remoteLogout->isHidden()) << "once hidden it stays hidden";
}

TEST_F(SetupLicensesTest, PairsWithoutAFreeRoleLeadToTheReleaseSheet)
{
    for (bool allFull : {false, true}) {
        SCOPED_TRACE(allFull ? "all full" : "one full");
        const QByteArray pairs = allFull ? pair("1", "x", "0", "y", "0") + pair("2", "x", "0", "y", "0")
                                         : pair("1", "x", "1", "y", "1") + pair("2", "x", "0", "y", "0")
                                               + pair("3", "x", "0", "y", "1");
        auto* s = screen(pairs);
        EXPECT_EQ(s->spinlist->count(), allFull ? 0 : 2);
        const auto sheet = dialogs().top();
        ASSERT_TRUE(sheet);
        EXPECT_TRUE(sheet->actionSheet);
        EXPECT_FALSE(sheet->request.cancelable);
        const QStringList lines = sheet->request.message.split('\n');
        ASSERT_EQ(lines.size(), 4);
        EXPECT_EQ(lines[0], sim().strings().get(allFull ? QStringLiteral("alert_license_release04")
                                                        : QStringLiteral("alert_license_release01")));
        EXPECT_EQ(sheet->request.options.size(), 3);
        EXPECT_EQ(sheet->request.options[2].style, platform::OptionStyle::Destructive);
        EXPECT_FALSE(s->homestatbutton->isEnabled());
        EXPECT_FALSE(s->receiverbutton->isEnabled());
        EXPECT_FALSE(s->remoteLogout->isEnabled());
        dialogs().choose(sheet, 2);
    }
}

TEST_F(SetupLicensesTest, AnAccountWithoutPairsOffersNothing)
{
    auto* s = screen({});
    EXPECT_EQ(s->spinlist->count(), 0);
    EXPECT_EQ(dialogs().createdCount(), 0);
    EXPECT_FALSE(s->homestatbutton->isEnabled());
    EXPECT_FALSE(s->receiverbutton->isEnabled());
    EXPECT_FALSE(s->remoteLogout->isEnabled()) << "no row to claim a role on";
    s->remoteLogoutHomestation_clickHandler();
    EXPECT_EQ(requests(kLogin), 1);
}

TEST_F(SetupLicensesTest, HomeStationStartNeedsCameraAndMicrophone)
{
    auto* s = screen(pair("1", "x", "1", "y", "1"));
    grant(true, false);
    tap(s->homestatbutton);
    EXPECT_TRUE(PermissionAndroid::askPermissionAgain);
    auto alert = dialogs().top();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->request.title, "Info");
    EXPECT_EQ(alert->request.message, sim().strings().get(QStringLiteral("campermission_denied")));
    dialogs().choose(alert, 0);
    EXPECT_EQ(sim().permissions().requests(), QStringList{"android.permission.RECORD_AUDIO"});
    EXPECT_EQ(requests(kLogin), 1);

    grant(true, true);
    tap(s->homestatbutton);
    EXPECT_FALSE(PermissionAndroid::askPermissionAgain);
    EXPECT_FALSE(s->homestatbutton->isEnabled());
    EXPECT_EQ(GLOB::isPublisher(), true);
    const auto* r = web().next(QLatin1String(kLogin));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->form("license_id"), "1");
    EXPECT_EQ(r->form("licensemode"), "1");
    EXPECT_EQ(sim().analytics().events().back().param(QString::fromLatin1(platform::IAnalytics::ParamDestination)),
              "gotoVerUzorion");
    answerSecondLogin("OK");
    EXPECT_NE(active<SystemActivePublisherNormal>(), nullptr);
}

TEST_F(SetupLicensesTest, ReceiverStartAndARefusal)
{
    auto* s = screen(pair("1", "x", "1", "y", "1"));
    grant(false, false);
    tap(s->receiverbutton);
    dialogs().choose(dialogs().top(), 0);
    EXPECT_EQ(sim().permissions().requests(), QStringList{"android.permission.RECORD_AUDIO"});

    grant(false, true);
    ReceiverConnect::calls = 4; // left by an earlier receiver
    tap(s->receiverbutton);
    EXPECT_EQ(ReceiverConnect::calls, 0);
    EXPECT_FALSE(s->receiverbutton->isEnabled());
    EXPECT_FALSE(GLOB::isPublisher());
    EXPECT_EQ(web().next(QLatin1String(kLogin))->form("licensemode"), "2");
    answerSecondLogin("in use");
    const auto alert = dialogs().top();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->request.title, "INFO");
    EXPECT_EQ(alert->request.message, sim().strings().get(QStringLiteral("receiver_active")));
    EXPECT_EQ(nav().activeView(), s);
    EXPECT_FALSE(s->receiverbutton->isEnabled()) << "until the next evaluation";
}

TEST_F(SetupLicensesTest, ARoleStartWithoutAReadableAnswerSaysOnlyThatAndOffersTheRolesAgain)
{
    enum Start { ReceiverButton, RemoteLogoutEntry, HomeStationButton };
    struct Case {
        const char* name;
        QByteArray pairs;
        Start start;
        bool homeOffered;
        bool receiverOffered;
        const char* answer = nullptr; // none: no answer at all
    };
    const Case cases[] = {
        {"receiver button", pair("1", "x", "1", "y", "1"), ReceiverButton, true, true},
        {"remote-logout entry", pair("1", "x", "0", "y", "1"), RemoteLogoutEntry, false, true},
        {"home-station button, the receiver taken", pair("1", "x", "1", "y", "0"), HomeStationButton, true, false},
        // the release question was answered before the start: it is not asked again
        {"after a declined release question", pair("1", "me", "0", "y", "1"), ReceiverButton, false, true},
        // an error page says nothing about the role: no "in use" alert
        {"answered with an error page", pair("1", "x", "1", "y", "1"), ReceiverButton, true, true,
         "<html><body>503</body></html>"},
    };
    grant(true, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* s = screen(c.pairs);
        settle();
        while (dialogs().top())
            dialogs().choose(dialogs().top(), 1); // "No"
        tap(c.start == RemoteLogoutEntry   ? s->remoteLogout
            : c.start == HomeStationButton ? s->homestatbutton
                                           : s->receiverbutton);
        const auto* request = web().next(QLatin1String(kLogin));
        ASSERT_NE(request, nullptr);
        const int before = dialogs().createdCount();
        if (c.answer)
            web().answerNext(QLatin1String(kLogin), c.answer);
        else
            web().fail(request->id);
        settle();
        EXPECT_EQ(GLOB::run.busy, nullptr);
        EXPECT_FALSE(s->release);
        EXPECT_EQ(dialogs().createdCount(), before + 1) << "the notice and nothing else";
        const auto notice = dialogs().top();
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->request.message, sim().strings().get(QStringLiteral("request_failed")));
        EXPECT_EQ(nav().activeView(), s);
        EXPECT_EQ(s->homestatbutton->isEnabled(), c.homeOffered);
        EXPECT_EQ(s->receiverbutton->isEnabled(), c.receiverOffered);
        if (c.start == RemoteLogoutEntry)
            EXPECT_TRUE(s->remoteLogout->isEnabled());
        dialogs().choose(notice, 0);
    }
}

TEST_F(SetupLicensesTest, RemoteLogoutEntryClaimsTheReceiverRoleForTheRemoteLogoutView)
{
    auto* s = screen(pair("1", "x", "0", "y", "1"));
    // a refused remote-logout start, then an ordinary receiver start: the receiver view follows
    tap(s->remoteLogout);
    EXPECT_TRUE(s->release);
    EXPECT_EQ(web().next(QLatin1String(kLogin))->form("licensemode"), "2");
    answerSecondLogin("in use");
    EXPECT_FALSE(s->release);
    dialogs().choose(dialogs().top(), 0);

    grant(false, true);
    tap(s->receiverbutton);
    answerSecondLogin("OK");
    EXPECT_NE(active<ReceiverStation>(), nullptr);

    // the receiver that ran keeps this run from a remote logout: start the next run afresh
    GLOB::navig = window().navigator();
    GLOB::remoteLogoutAlert = false;
    auto* again = screen(pair("1", "x", "0", "y", "1"));
    tap(again->remoteLogout);
    answerSecondLogin("OK");
    EXPECT_NE(active<RemoteLogout>(), nullptr);
}

TEST_F(SetupLicensesTest, RemoteLogoutAfterAReceiverRanOnlyExplains)
{
    GLOB::remoteLogoutAlert = true;
    auto* s = screen(pair("1", "x", "0", "y", "1"));
    tap(s->remoteLogout);
    const auto notice = dialogs().top();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->request.options[0].index, -1);
    EXPECT_FALSE(notice->request.cancelable);
    EXPECT_EQ(requests(kLogin), 1);
}

TEST_F(SetupLicensesTest, ADeviceWithoutAnIdResumesNothing)
{
    const QByteArray pairs = pair("1", "-", "1", "-", "1") + pair("2", "-", "0", "-", "1");
    sim().device().none();
    auto* s = screen(pairs);
    EXPECT_EQ(nav().activeView(), s);
    EXPECT_EQ(dialogs().createdCount(), 0);
    s->spinlist->setCurrentRow(1);
    EXPECT_TRUE(s->remoteLogout->isEnabled());
    EXPECT_EQ(dialogs().createdCount(), 0);
}

TEST_F(SetupLicensesTest, MainPanelHeightOnTallPhones)
{
    for (int height : {2960, 2959}) {
        sim().device().values().displayHeightPx = height;
        auto* s = screen(pair("1", "x", "1", "y", "1"));
        EXPECT_EQ(s->menuMain->height(), int(s->height() * (height >= 2960 ? 0.45 : 0.5)));
        EXPECT_EQ(s->menuMain->width(), int(s->width() * 0.95));
    }
}

TEST_F(SetupLicensesTest, CreationReportsTheScreenAndFillsTheUpdateTexts)
{
    sim().analytics().clear();
    auto* s = screen(pair("1", "x", "1", "y", "1"));
    using Kind = platform::SimAnalytics::Kind;
    std::vector<std::pair<Kind, QString>> reports;
    for (const auto& r : sim().analytics().reports())
        reports.emplace_back(r.kind, r.kind == Kind::UserProperty ? r.name + "=" + r.value : r.name);
    const std::vector<std::pair<Kind, QString>> expected{{Kind::Event, GLOB::AppVersionGoogle},
                                                         {Kind::Screen, "MainScreen"},
                                                         {Kind::UserProperty, "Android_User=rex"},
                                                         {Kind::UserId, "rex"}};
    EXPECT_EQ(reports, expected);
    EXPECT_EQ(s->appversionlbl->text(), GLOB::AppVersionStartScreen());
    EXPECT_EQ(s->topSpacer->height(), int(s->height() * 0.35));
    const QString texts[] = {HasToUpdate::updateNowText01, HasToUpdate::updateNowText02, HasToUpdate::updateNowText03,
                             HasToUpdate::updateNowText04, HasToUpdate::updateNowText05, HasToUpdate::updateNowText06};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(texts[i], sim().strings().get(QStringLiteral("update_app0%1").arg(i + 1)));
}

TEST_F(SetupLicensesTest, TheVersionLineShowsMarkupOfItsSettingsAsWritten)
{
    AppSettings::load({QStringLiteral("tavrix"), QStringLiteral("--closing-line=<img src=x><b>Tavrix</b>")});
    auto* s = screen(pair("1", "x", "1", "y", "1"));
    EXPECT_TRUE(s->appversionlbl->text().endsWith("<img src=x><b>Tavrix</b>"));
    EXPECT_EQ(s->appversionlbl->textFormat(), Qt::PlainText);
    AppSettings::reset();
}

TEST_F(SetupLicensesTest, ATabletReLaysTheScreen200MsAfterTheDeviceTurned)
{
    sim().device().tablet();
    sim().stage().resize(1600, 2560);
    auto* s = screen(pair("1", "x", "1", "y", "1"));
    EXPECT_EQ(s->menuMain->size(), QSize(int(s->width() * 0.8), int(s->height() * 0.4)));
    EXPECT_EQ(s->menudown->width(), int(s->width() * 0.15));

    sim().stage().turnDevice(platform::DeviceOrientation::RotatedLeft);
    sim().advance(199);
    EXPECT_EQ(s->menuMain->height(), int(s->height() * 0.4));
    sim().advance(1);
    EXPECT_EQ(s->menuMain->size(), QSize(int(s->width() * 0.8), int(s->height() * 0.6)));
    EXPECT_EQ(s->menudown->width(), int(s->width() * 0.2));

    sim().stage().turnDevice(platform::DeviceOrientation::UpsideDown);
    sim().advance(200);
    EXPECT_EQ(s->menuMain->height(), int(s->height() * 0.4));
    EXPECT_EQ(s->menudown->width(), int(s->width() * 0.3));
    EXPECT_EQ(s->topSpacer->height(), int(s->height() * 0.35));
}

} // namespace
