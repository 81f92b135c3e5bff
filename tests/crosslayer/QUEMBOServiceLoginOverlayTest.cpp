// The web-service client's session as the layers above show it: the busy overlay around its
// requests, the media connection that the second login step starts and a logout closes.
#include "../core/QUEMBOServiceLoginFixture.h"
#include "../core/ServiceTestSupport.h"
#include "core/AppSettings.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "station/RED5.h"
#include <functional>
#include <optional>

using namespace servicetest;
using Request = platform::SimWebRequests::Request;

namespace {

TEST_F(QUEMBOServiceLoginTest, FirstLoginSendsItsVariablesAndStoresTheTypedCredentialsAtOnce)
{
    GLOB::setUserEmail(QStringLiteral("old@example.org"));
    ser().firstLogIn(QStringLiteral("rex"), QStringLiteral("wrong-pw"), [](const QString&) {});

    const Request* r = web().next(kLogin);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isPost());
    EXPECT_TRUE(r->url().startsWith(AppSettings::origin()));
    EXPECT_EQ(r->formNames(), (QStringList{"username", "password", "uuid", "email", "phonetype", "system"}));
    EXPECT_EQ(form(r, "username"), "rex");
    EXPECT_EQ(form(r, "password"), "wrong-pw");
    EXPECT_EQ(form(r, "uuid"), GLOB::UID());
    EXPECT_EQ(form(r, "email"), "old@example.org");
    EXPECT_EQ(form(r, "phonetype"), GLOB::PhoneType());
    EXPECT_EQ(form(r, "system"), sim().device().runtimeDescription());
    // before any answer: the typed password replaces the stored one, and the overlay is up
    EXPECT_EQ(GLOB::UserName(), "rex");
    EXPECT_EQ(GLOB::UserPass(), "wrong-pw");
    EXPECT_TRUE(busy());
}

TEST_F(QUEMBOServiceLoginTest, SuccessfulFirstLoginSetsTheSession)
{
    const QByteArray reply = okLogin({{"webserver", "https://api.example.org"},
                                      {"recordlink", "rtmp://rec.example.org/x"},
                                      {"streamingserver", "rtmp://media.example.org:1935/live"},
                                      {"licenses", "<license><id>5</id><name>Home</name><homestation_devid>a</homestation_devid>"
                                                   "<homestation_available>1</homestation_available></license>"
                                                   "<license><id>6</id><name>Cottage</name></license>"}});
    const auto got = login(reply);

    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, QString::fromUtf8(reply));
    EXPECT_FALSE(busy());
    EXPECT_EQ(ser().devkey, "k-123");
    EXPECT_EQ(GLOB::devID, "d-9");
    EXPECT_EQ(GLOB::GEOIP(), "DE");
    EXPECT_EQ(GLOB::UserID(), "77");
    EXPECT_EQ(GLOB::UserEmail(), "rex@example.org");
    EXPECT_EQ(QUEMBOService::GLOBAL_PATH, "https://api.example.org");
    EXPECT_EQ(QUEMBOService::RECORDVIDEO_PATH, "rtmp://rec.example.org/x");
    EXPECT_EQ(QUEMBOService::RED5_PATH, "rtmp://media.example.org:1935/live");
    EXPECT_EQ(ser().firstLoginXML.username, "rex");
    const auto pairs = ser().licenses();
    ASSERT_EQ(pairs.size(), 2);
    EXPECT_EQ(pairs[0].id, "5");
    EXPECT_EQ(pairs[0].homestation_available, "1");
    EXPECT_EQ(pairs[1].name, "Cottage");
    EXPECT_TRUE(pairs[1].receiver_devid.isNull());

    // the common set now carries the session
    ser().logOut({});
    const Request* out = web().next(kLogout);
    EXPECT_EQ(form(out, "user_id"), "77");
    EXPECT_EQ(form(out, "devkey"), "k-123");
    EXPECT_EQ(form(out, "device_id"), "d-9");
    EXPECT_EQ(form(out, "phonetype"), "pt-1");
    EXPECT_EQ(form(out, "useremail"), "rex@example.org");
}

TEST_F(QUEMBOServiceLoginTest, RefusedOrUnreadableLoginRepliesChangeNothing)
{
    const QList<QPair<const char*, QByteArray>> cases{
        {"not XML", "<<< 502 proxy error"},
        {"empty body", ""},
        {"no data element", "<answer><status>OK</status><uid>1</uid></answer>"},
        {"refused", dataReply({{"status", "Password invalid"}, {"uid", "1"}})},
        {"status differs by case", dataReply({{"status", "ok"}, {"uid", "1"}})},
    };
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        const auto got = login(body);
        ASSERT_TRUE(got.has_value());
        EXPECT_TRUE(got->isNull());
        EXPECT_TRUE(GLOB::UserID().isNull());
        EXPECT_TRUE(ser().devkey.isEmpty());
        EXPECT_TRUE(ser().licenses().isEmpty());
        EXPECT_FALSE(busy());
    }
    EXPECT_EQ(ser().firstLoginXML.status, "ok");
}

TEST_F(QUEMBOServiceLoginTest, SecondLoginClaimsTheRoleAndStartsTheMediaConnection)
{
    login(okLogin());
    GLOB::setUserEmail(QStringLiteral("rex@example.org"));
    std::optional<bool> got;
    ser().secondLogIn(QStringLiteral("5"), QStringLiteral("2"), [&got](bool ok) { got = ok; });

    EXPECT_EQ(GLOB::licenseID, "5");
    EXPECT_TRUE(busy());
    const Request* r = web().next(kLogin);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->formNames(), (QStringList{"username", "password", "uuid", "phonetype", "email", "license_id", "licensemode"}));
    EXPECT_EQ(form(r, "username"), "rex");
    EXPECT_EQ(form(r, "password"), "secret-pw");
    EXPECT_EQ(form(r, "license_id"), "5");
    EXPECT_EQ(form(r, "licensemode"), "2");

    web().answerNext(kLogin, dataReply({{"status", "OK"}}));
    // true at once, while the media server has not answered yet
    EXPECT_EQ(got, std::optional<bool>(true));
    EXPECT_TRUE(RED5::connecting());
    EXPECT_FALSE(busy());

    got.reset();
    ser().secondLogIn(QStringLiteral("6"), QStringLiteral("1"), [&got](bool ok) { got = ok; });
    web().answerNext(kLogin, dataReply({{"status", "in use"}}));
    EXPECT_EQ(got, std::optional<bool>(false));

    // a reply without a status is no refusal: it goes where a lost request goes, when the
    // caller has a place for it
    for (const QByteArray& body : {QByteArray("<html><body>502</body></html>"), QByteArray()}) {
        got.reset();
        int lost = 0;
        ser().secondLogIn(QStringLiteral("6"), QStringLiteral("1"), [&got](bool ok) { got = ok; },
                          [&lost] { ++lost; });
        web().answerNext(kLogin, body);
        EXPECT_FALSE(got.has_value());
        EXPECT_EQ(lost, 1);
        EXPECT_FALSE(busy());
    }
    ser().secondLogIn(QStringLiteral("6"), QStringLiteral("1"), [&got](bool ok) { got = ok; });
    web().answerNext(kLogin, "<html/>");
    EXPECT_EQ(got, std::optional<bool>(false));
}

TEST_F(QUEMBOServiceLoginTest, LogoutSendsTheCommonSetAndClosesTheMediaConnectionAtOnce)
{
    ser().secondLogIn(QStringLiteral("5"), QStringLiteral("1"), {});
    web().answerNext(kLogin, dataReply({{"status", "OK"}}));
    ASSERT_TRUE(RED5::connecting());
    GLOB::licenseID = QString(); // no pair chosen in this run
    GLOB::setIsPublisher(false);

    int done = 0;
    ser().logOut([&done] { ++done; });
    EXPECT_FALSE(RED5::connecting());
    const Request* r = web().next(kLogout);
    ASSERT_NE(r, nullptr);
    // nothing of the session is known yet: only the role flags and the unset pair
    EXPECT_EQ(r->formNames(), (QStringList{"homestation", "receiver", "license_id"}));
    EXPECT_EQ(form(r, "homestation"), "0");
    EXPECT_EQ(form(r, "receiver"), "1");
    EXPECT_EQ(form(r, "license_id"), "null");
    EXPECT_TRUE(busy());

    web().answerNext(kLogout, "whatever");
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(busy());

    // an empty pair id is left out, not sent as "null"
    GLOB::licenseID = QStringLiteral("");
    ser().logOut({});
    EXPECT_FALSE(web().next(kLogout)->formNames().contains("license_id"));
}

TEST_F(QUEMBOServiceLoginTest, RequestsWithoutAFailureReactionLowerTheOverlayAndCallNothing)
{
    int calls = 0;
    const auto text = [&calls](const QString&) { ++calls; };
    const QList<QPair<const char*, std::function<void()>>> cases{
        {"second login", [&] { ser().secondLogIn(QStringLiteral("5"), QStringLiteral("1"), [&calls](bool) { ++calls; }); }},
        {"registration", [&] {
             ser().registerIn(QStringLiteral("rex"), QStringLiteral("pw-1234567"), QStringLiteral("rex@example.org"),
                              QStringLiteral("000-000-000"), QStringLiteral("en_US"), QStringLiteral("dog"),
                              QStringLiteral("pug"), QStringLiteral("Rex"), QStringLiteral("3"), text);
         }},
        {"trial registration", [&] {
             ser().registerInEmailVerification(QStringLiteral("rex"), QStringLiteral("pw-1234567"),
                                               AppSettings::supportEmail(), QStringLiteral("000-000-000"),
                                               QStringLiteral("en_US"), QStringLiteral("dog"), QStringLiteral("pug"),
                                               QStringLiteral("Rex"), QStringLiteral("3"), text);
         }},
        {"logout", [&] { ser().logOut([&calls] { ++calls; }); }},
    };
    for (const auto& [name, start] : cases) {
        SCOPED_TRACE(name);
        loseTheOneRequest(start, calls);
    }
    // an error status is a failure too
    ser().logOut([&calls] { ++calls; });
    web().answerNext(kLogout, "", 500);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(busy());
    EXPECT_EQ(sim().dialogs().createdCount(), 0);
}

TEST_F(QUEMBOServiceLoginTest, NetworkFailureClearsTheCredentialsAndWarnsOnce)
{
    GLOB::setUserName(QStringLiteral("rex"));
    GLOB::setUserPass(QStringLiteral("secret-pw"));
    ser().init();
    web().answerNext(kInit, "not found", 404);

    EXPECT_TRUE(GLOB::UserName().isNull());
    EXPECT_TRUE(GLOB::UserPass().isNull());
    EXPECT_TRUE(GLOB::lostConnectionHandled);
    const auto alert = sim().dialogs().withTitle(QStringLiteral("Internet"));
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->request.message, "Please check your internet connection.");
    EXPECT_EQ(alert->request.theme, platform::DialogTheme::DeviceLight);
    EXPECT_EQ(alert->labels(), QStringList{"Ok"});
    EXPECT_EQ(alert->request.options[0].style, platform::OptionStyle::Cancel);

    // a second failure in the same run: no second alert, the credentials typed since stay
    GLOB::setUserName(QStringLiteral("rex2"));
    ser().firstLogIn(QStringLiteral("rex2"), QStringLiteral("pw2"), {});
    web().fail(web().next(kLogin)->id);
    EXPECT_EQ(sim().dialogs().createdCount(), 1);
    EXPECT_EQ(GLOB::UserName(), "rex2");
    EXPECT_FALSE(busy());
}

TEST_F(QUEMBOServiceLoginTest, NetworkFailureAfterAStationViewRanDoesNothing)
{
    for (bool home : {true, false}) {
        SCOPED_TRACE(home ? "home station" : "receiver");
        GLOB::reset();
        (home ? GLOB::homeStationRunning : GLOB::receiverRunning) = true;
        GLOB::setUserName(QStringLiteral("rex"));
        ser().firstLogIn(QStringLiteral("rex"), QStringLiteral("pw"), {});
        web().fail(web().next(kLogin)->id);
        EXPECT_FALSE(busy());
        EXPECT_EQ(GLOB::UserName(), "rex");
        EXPECT_FALSE(GLOB::lostConnectionHandled);
    }
    EXPECT_EQ(sim().dialogs().createdCount(), 0);
}

} // namespace
