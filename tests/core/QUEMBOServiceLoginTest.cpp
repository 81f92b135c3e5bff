// The web-service client's session: request mechanics, init, both login steps, registration,
// logout and the fallback that takes the user back to the login view when the network fails.
// Where the busy overlay or the media connection shows it: tests/crosslayer.
#include "QUEMBOServiceLoginFixture.h"
#include "ServiceTestSupport.h"
#include "core/AppSettings.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include <functional>
#include <optional>

using namespace servicetest;
using Request = platform::SimWebRequests::Request;

namespace {

TEST_F(QUEMBOServiceLoginTest, MediaServerUrlFollowsTheRepliesThatArriveLast)
{
    struct Case {
        const char* streamingserver;
        const char* streamingserver2;
        const char* expected;
    };
    const Case cases[] = {
        {"rtmp://one", "", "rtmp://one"},
        {"", "rtmp://two", "rtmp://two"},
        {"rtmp://one", "rtmp://two", "rtmp://two"},
        {"", "", "rtmp://from-init"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        QUEMBOService::RED5_PATH = QStringLiteral("rtmp://from-init");
        login(okLogin({{"streamingserver", c.streamingserver}, {"streamingserver2", c.streamingserver2}}));
        EXPECT_EQ(QUEMBOService::RED5_PATH, c.expected);
    }

    // the login can leave before the init request: an init reply that comes later wins
    ser().init();
    login(okLogin({{"streamingserver2", "rtmp://login"}}));
    EXPECT_EQ(QUEMBOService::RED5_PATH, "rtmp://login");
    web().answerNext(kInit, "<init><red_url>rtmp://init</red_url><ads_url>x</ads_url></init>");
    EXPECT_EQ(QUEMBOService::RED5_PATH, "rtmp://init");

    // an init document without red_url leaves it alone
    ser().init();
    web().answerNext(kInit, "<init><ads_url>x</ads_url></init>");
    EXPECT_EQ(QUEMBOService::RED5_PATH, "rtmp://init");
}

TEST_F(QUEMBOServiceLoginTest, OnlyASecureWebserverReplacesTheBaseOfTheRelativePaths)
{
    ser(); // the client starts the base at the origin when it is made
    const QString origin = QUEMBOService::GLOBAL_PATH;
    EXPECT_EQ(origin, AppSettings::origin());
    const QList<QPair<const char*, QString>> cases{
        {"http://evil.example.org", origin},
        {"", origin},
        {"javascript:alert(1)", origin},
        {"https:///nohost", origin},
        {"https://h.example#", origin}, // would swallow every path appended to it
        {"https://h.example?x=1", origin},
        {"https://user:pw@h.example", origin},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"http://localhost:8080", "http://localhost:8080"},
        {"https://api.example.org/base", "https://api.example.org/base"},
    };
    for (const auto& [webserver, expected] : cases) {
        SCOPED_TRACE(webserver);
        QUEMBOService::GLOBAL_PATH = origin;
        login(okLogin({{"webserver", webserver}}));
        EXPECT_EQ(QUEMBOService::GLOBAL_PATH, expected);
    }
    // a reply without webserver keeps the last one
    login(okLogin());
    EXPECT_EQ(QUEMBOService::GLOBAL_PATH, "https://api.example.org/base");
}

TEST_F(QUEMBOServiceLoginTest, ANewLoginReplacesThePendingOne)
{
    int first = 0;
    std::optional<QString> second;
    ser().firstLogIn(QStringLiteral("a"), QStringLiteral("pw-a"), [&first](const QString&) { ++first; });
    const platform::RequestId firstId = web().next(kLogin)->id;
    ser().firstLogIn(QStringLiteral("b"), QStringLiteral("pw-b"), [&second](const QString& r) { second = r; });

    EXPECT_EQ(web().find(firstId)->state, platform::SimWebRequests::State::Aborted);
    web().answerNext(kLogin, okLogin());
    EXPECT_EQ(first, 0);
    ASSERT_TRUE(second.has_value());
    EXPECT_FALSE(second->isNull());
}

TEST_F(QUEMBOServiceLoginTest, TheTwoRegistrationFormsAreSeparateOperations)
{
    int trialCalls = 0;
    std::optional<QString> trial, account;
    ser().registerInEmailVerification(QStringLiteral("rex"), QStringLiteral("pw-1234567"),
                                      AppSettings::supportEmail(), QStringLiteral("000-000-000"),
                                      QStringLiteral("en_US"), QStringLiteral("dog"), QStringLiteral("pug"),
                                      QStringLiteral("Rex"), QStringLiteral("3"),
                                      [&](const QString& r) { ++trialCalls; trial = r; });
    EXPECT_TRUE(GLOB::UserName().isNull()); // the trial stores nothing
    ser().registerIn(QStringLiteral("rex"), QStringLiteral("pw-1234567"), QStringLiteral("rex@example.org"),
                     QStringLiteral("000-000-000"), QStringLiteral("en_US"), QStringLiteral("dog"),
                     QStringLiteral("pug"), QStringLiteral("Rex"), QStringLiteral("3"),
                     [&](const QString& r) { account = r; });
    EXPECT_EQ(GLOB::UserName(), "rex");
    EXPECT_EQ(GLOB::UserPass(), "pw-1234567");
    EXPECT_EQ(GLOB::UserEmail(), "rex@example.org");

    const auto pending = web().pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0]->formNames(), (QStringList{"username", "password", "uuid", "phonetype", "email",
                                                    "phonenumber", "language", "dograce", "dogsex",
                                                    "dogname", "dogage"}));
    EXPECT_EQ(form(pending[0], "email"), AppSettings::supportEmail());
    EXPECT_EQ(form(pending[1], "dogsex"), "pug");

    // answered in the other order: each reply reaches the form that sent it
    const platform::RequestId trialId = pending[0]->id;
    web().answer(pending[1]->id, dataReply({{"status", "OK"}, {"uid", "88"}, {"email", "rex@example.org"}}));
    web().answer(trialId, dataReply({{"status", "ERROR: This email address has been already registered"}}));
    ASSERT_TRUE(account.has_value());
    EXPECT_FALSE(account->isNull());
    EXPECT_EQ(GLOB::UserID(), "88");
    EXPECT_EQ(trialCalls, 1);
    EXPECT_TRUE(trial->isNull());
    EXPECT_EQ(ser().firstLoginXML.status, "ERROR: This email address has been already registered");
}

TEST_F(QUEMBOServiceLoginTest, AnAcceptedTrialRegistrationGivesTheClientItsIdsButStoresNothing)
{
    GLOB::setUserEmail(QStringLiteral("old@example.org"));
    std::optional<QString> got;
    ser().registerInEmailVerification(QStringLiteral("rex"), QStringLiteral("pw-1234567"),
                                      AppSettings::supportEmail(), QStringLiteral("000-000-000"),
                                      QStringLiteral("en_US"), QStringLiteral("dog"), QStringLiteral("pug"),
                                      QStringLiteral("Rex"), QStringLiteral("3"),
                                      [&got](const QString& r) { got = r; });
    const QByteArray reply = dataReply({{"status", "OK"}, {"uid", "90"}, {"devkey", "k-9"}, {"devid", "d-1"},
                                        {"phonetype", "pt-2"}, {"email", "new@example.org"}});
    web().answerNext(kRegister, reply);

    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, QString::fromUtf8(reply));
    // nothing kept on the device, before or after the reply; the device id of GLOB is the
    // first login step's alone
    EXPECT_TRUE(GLOB::UserName().isNull());
    EXPECT_TRUE(GLOB::UserPass().isNull());
    EXPECT_TRUE(GLOB::UserID().isNull());
    EXPECT_EQ(GLOB::UserEmail(), "old@example.org");
    EXPECT_EQ(GLOB::devID, "");

    // the client itself now knows the account: the common set carries it, and a push token
    // no longer waits for a user
    ser().logOut({});
    const Request* out = web().next(kLogout);
    EXPECT_EQ(form(out, "user_id"), "90");
    EXPECT_EQ(form(out, "devkey"), "k-9");
    EXPECT_EQ(form(out, "device_id"), "d-1");
    EXPECT_EQ(form(out, "phonetype"), "pt-2");
    EXPECT_EQ(form(out, "useremail"), "new@example.org");
    ser().RegisterNotification(QStringLiteral("tok"));
    EXPECT_EQ(web().count(QStringLiteral("/apns/registerNotificationToken.xml")), 1);
}

// ---- network-failure fallback ----

TEST_F(QUEMBOServiceLoginTest, TheInternetMessageFollowsTheLanguage)
{
    const QList<QPair<const char*, QString>> cases{
        {"de_DE", QStringLiteral("Überprüfen Sie bitte Ihre Internetverbindung.")},
        {"pt_BR", QStringLiteral("Verifique a sua ligação com Internet.")},
        {"es_ES", QStringLiteral("Por favor revise su conexion a internet.")},
        {"fr_FR", QStringLiteral("S'il vous plait, vérifiez votre connexion internet.")},
        {"it_IT", QStringLiteral("Please check your internet connection.")},
    };
    for (const auto& [language, message] : cases) {
        SCOPED_TRACE(language);
        GLOB::reset();
        GLOB::setLanguage(QLatin1String(language));
        ser().init();
        web().fail(web().next(kInit)->id);
        ASSERT_TRUE(sim().dialogs().top());
        EXPECT_EQ(sim().dialogs().top()->request.message, message);
        sim().dialogs().choose(sim().dialogs().top(), 0);
    }
}

TEST_F(QUEMBOServiceLoginTest, WithoutNativeDialogsTheFallbackStillClearsTheCredentials)
{
    sim().dialogs().setSupported(false);
    GLOB::setUserName(QStringLiteral("rex"));
    ser().init();
    web().fail(web().next(kInit)->id);
    EXPECT_TRUE(GLOB::UserName().isNull());
    EXPECT_TRUE(GLOB::lostConnectionHandled);
}

} // namespace
