// The main road on the desktop runtime: a data folder of its own with stored credentials, the
// init and login requests answered by a local HTTPS server, and the station view whose media
// connection joins the pair's shared object on our RTMP test server, where a second member
// sees it answer the presence question. Run in process, where the views can be watched, and
// once as the built program with an earlier version's data folder.
#include "RtmpTestMember.h"
#include "TestHttpsServer.h"
#include "WebServiceForm.h"
#include "support/WaitUntil.h"
#include "TestRtmpServerProcess.h"
#include "account/SetupLicenses.h"
#include "core/AppSettings.h"
#include "core/GLOB.h"
#include "core/PermissionAndroid.h"
#include "core/QUEMBOService.h"
#include "core/Tavrix.h"
#include "station/RED5.h"
#include "platform/desktop/DesktopAppState.h"
#include "platform/desktop/DesktopMedia.h"
#include "platform/desktop/DesktopRuntime.h"
#include "platform/desktop/DesktopScheduler.h"
#include "platform/desktop/DesktopStage.h"
#include "platform/sim/SimSoundOutput.h"
#include "platform/ui/Navigator.h"
#include "support/ResetStatics.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFileInfo>
#include <QEventLoop>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;
using webform::form;
using webform::license;
using webform::pathOf;

namespace {

// Runs the event loop, deferred deletions included, until `done` holds or the time is up.
bool waitFor(const std::function<bool()>& done, int ms = 8000)
{
    return waitUntil(
        [&done] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return done();
        },
        ms);
}

// A second member of the pair's shared object, as the other device of the pair would be.
struct Peer {
    explicit Peer(IScheduler* scheduler) : media(scheduler, &sound) {}

    bool join(const QString& url, const QString& objectName)
    {
        RtmpTestMember::Options options;
        options.argument = QStringLiteral("peer-key");
        options.objectName = objectName;
        member = RtmpTestMember::connect(media, url, options);
        return member->object && !member->syncs.isEmpty();
    }

    // Asks `question` until a member other than this one answers with `role`; the other device
    // joins whenever its view gets there, so one question could go out before it listens.
    bool answeredAs(const QString& question, const QString& role, QString* answeringDevice, int ms)
    {
        QElapsedTimer lastAsked;
        return waitFor(
            [&] {
                for (const auto& [handler, args] : std::as_const(member->messages)) {
                    if (handler == QLatin1String("get_message") && args.value(1).toString() == role
                        && args.value(0).toString() != QLatin1String("peer-device")) {
                        *answeringDevice = args.value(0).toString();
                        return true;
                    }
                }
                if (!lastAsked.isValid() || lastAsked.elapsed() > 200) {
                    member->object->send(question, {QStringLiteral("peer-device")});
                    lastAsked.start();
                }
                return false;
            },
            ms);
    }

    void close()
    {
        if (member && member->object)
            member->object->setClientHandler({});
        if (member && member->connection)
            member->connection->close();
    }

    SimSoundOutput sound;
    DesktopMedia media;
    std::unique_ptr<RtmpTestMember> member;
};

class DesktopMainRoadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_certs = new QTemporaryDir;
        s_ready = TestHttpsServer::makeLoopbackCertificate(certPem(), keyPem());
    }
    static void TearDownTestSuite()
    {
        delete s_certs;
        s_certs = nullptr;
    }
    static QString certPem() { return s_certs->path() + QStringLiteral("/cert.pem"); }
    static QString keyPem() { return s_certs->path() + QStringLiteral("/key.pem"); }

    void SetUp() override
    {
        ASSERT_TRUE(s_ready) << "openssl could not make the test certificate";
        ASSERT_TRUE(m_data.isValid());
        ASSERT_TRUE(m_rtmp.start()) << "the RTMP test server did not start";
        m_https = std::make_unique<TestHttpsServer>(certPem(), keyPem());
        ASSERT_TRUE(m_https->listen());
        m_https->setHandler([this](const TestHttpsServer::Request& r) { return answer(r); });

        qputenv("TAVRIX_ORIGIN", m_https->origin().toUtf8());
        qputenv("TAVRIX_WEBSITE", m_https->origin().toUtf8());
        qputenv("TAVRIX_CA_FILE", certPem().toUtf8());
        AppSettings::load({QStringLiteral("tavrix")});
        m_runtime = std::make_unique<DesktopRuntime>(DesktopRuntime::Options{24, m_data.path(), false});
        install(m_runtime.get());
        m_installed = true;
    }

    void TearDown() override
    {
        if (m_peer)
            m_peer->close();
        m_tavrix.reset();
        if (m_installed) {
            resetApplicationStatics();
            // What the views and connections closed on their way out is deleted here.
            waitFor([] { return false; }, 50);
            install(nullptr);
        }
        m_peer.reset();
        m_runtime.reset();
        AppSettings::reset();
        qunsetenv("TAVRIX_ORIGIN");
        qunsetenv("TAVRIX_WEBSITE");
        qunsetenv("TAVRIX_CA_FILE");
        m_rtmp.stop();
    }

    std::optional<TestHttpsServer::Response> answer(const TestHttpsServer::Request& r)
    {
        const QByteArray path = pathOf(r.target);
        if (path == "/interfaces/logout.xml") {
            m_windowOpenAtLogout = m_tavrix && m_tavrix->window() && m_tavrix->window()->isVisible();
            if (m_holdLogout)
                return std::nullopt;
        }
        if (path == "/interfaces/init.xml")
            return TestHttpsServer::Response{200, "<init><red_url>" + m_rtmp.url().toUtf8() + "</red_url></init>", {}};
        if (path == "/interfaces/login.xml") {
            if (!form(r, QStringLiteral("license_id")).isEmpty())
                return TestHttpsServer::Response{200, "<a><data><status>OK</status></data></a>", {}};
            return TestHttpsServer::Response{
                200,
                "<a><data><status>OK</status><uid>7</uid><devkey>key-7</devkey><devid>d-7</devid>"
                "<username>rex</username><streamingserver>"
                    + m_rtmp.url().toUtf8() + "</streamingserver><licenses>" + m_licenses(form(r, QStringLiteral("uuid")))
                    + "</licenses></data></a>",
                {}};
        }
        return TestHttpsServer::Response{200, "<a></a>", {}};
    }

    void startWithStoredCredentials()
    {
        GLOB::setUserName(QStringLiteral("rex"));
        GLOB::setUserPass(QStringLiteral("stored-pw"));
        // A device that granted the camera and the microphone in an earlier run.
        PermissionAndroid::setCamAuthorised(true);
        PermissionAndroid::setMicAuthorised(true);
        m_tavrix = std::make_unique<Tavrix>();
        m_tavrix->start();
        m_runtime->desktopStage().setWindow(m_tavrix->window());
    }

    QList<TestHttpsServer::Request> requestsTo(const QByteArray& path) const
    {
        QList<TestHttpsServer::Request> found;
        for (const auto& r : m_https->requests())
            if (pathOf(r.target) == path)
                found << r;
        return found;
    }

    static QString activeName()
    {
        return GLOB::navig && GLOB::navig->activeView() ? GLOB::navig->activeView()->objectName() : QString();
    }

    Peer& peer()
    {
        if (!m_peer)
            m_peer = std::make_unique<Peer>(&m_runtime->desktopScheduler());
        return *m_peer;
    }

    static inline QTemporaryDir* s_certs = nullptr;
    static inline bool s_ready = false;

    QTemporaryDir m_data;
    TestRtmpServerProcess m_rtmp;
    std::unique_ptr<TestHttpsServer> m_https;
    std::unique_ptr<DesktopRuntime> m_runtime;
    bool m_installed = false;
    std::unique_ptr<Tavrix> m_tavrix;
    std::unique_ptr<Peer> m_peer;
    bool m_holdLogout = false;
    bool m_windowOpenAtLogout = false;
    std::function<QByteArray(const QString& uid)> m_licenses = [](const QString&) { return QByteArray(); };
};

TEST_F(DesktopMainRoadTest, StoredCredentialsResumeTheHomeStationWhichJoinsThePairOnTheMediaServer)
{
    m_licenses = [](const QString& me) { return license("11", "other", "0", "x", "1") + license("12", me, "1", "y", "0"); };
    ASSERT_TRUE(peer().join(m_rtmp.url(), QStringLiteral("user_12")));
    startWithStoredCredentials();

    ASSERT_TRUE(waitFor([] { return activeName() == QLatin1String("SystemActivePublisherNormal"); }))
        << "stuck at " << activeName().toStdString();
    EXPECT_EQ(GLOB::licenseID, "12");
    EXPECT_TRUE(GLOB::isPublisher());

    const auto logins = requestsTo("/interfaces/login.xml");
    ASSERT_EQ(logins.size(), 1) << "a resumed role sends no second step";
    EXPECT_EQ(logins[0].method, "POST");
    EXPECT_EQ(form(logins[0], QStringLiteral("username")), "rex");
    EXPECT_EQ(form(logins[0], QStringLiteral("password")), "stored-pw");
    EXPECT_EQ(form(logins[0], QStringLiteral("uuid")), GLOB::UID());
    // The init request leaves a frame after the login and nothing on this road waits for it.
    ASSERT_TRUE(waitFor([&] { return !requestsTo("/interfaces/init.xml").isEmpty(); }));
    const auto inits = requestsTo("/interfaces/init.xml");
    ASSERT_EQ(inits.size(), 1);
    EXPECT_EQ(inits[0].method, "GET");

    QString answering;
    ASSERT_TRUE(peer().answeredAs(QStringLiteral("isPublisherOn"), QStringLiteral("publisher"), &answering, 8000))
        << "the home station never answered on the pair's shared object";
    EXPECT_EQ(answering, GLOB::UID());
}

// Closing the window is the desktop's home key: the home station reports itself gone and logs
// out before the process ends, and an answer that never comes holds the end for about 2 s only.
class DesktopWindowCloseTest : public DesktopMainRoadTest, public testing::WithParamInterface<bool> {};

TEST_P(DesktopWindowCloseTest, ClosingTheHomeStationsWindowReportsItGoneAndLogsOutBeforeTheEnd)
{
    const bool answered = GetParam();
    m_holdLogout = !answered;
    m_licenses = [](const QString& me) { return license("12", me, "1", "y", "0"); };
    startWithStoredCredentials();
    ASSERT_TRUE(waitFor([] { return activeName() == QLatin1String("SystemActivePublisherNormal"); }))
        << "stuck at " << activeName().toStdString();
    ASSERT_TRUE(waitFor([] { return RED5::redConnected; }));

    QWidget* window = m_tavrix->window();
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(window->close()) << "the window waits for the logout";
    EXPECT_FALSE(RED5::redConnected);
    ASSERT_TRUE(waitFor([&] { return !window->isVisible(); }, 4000));
    const qint64 closedAfter = clock.elapsed();

    const auto alives = requestsTo("/interfaces/alive.xml");
    ASSERT_FALSE(alives.isEmpty());
    EXPECT_EQ(form(alives.last(), QStringLiteral("status")), "0");
    ASSERT_EQ(requestsTo("/interfaces/logout.xml").size(), 1);
    EXPECT_TRUE(m_windowOpenAtLogout);
    if (answered)
        EXPECT_LT(closedAfter, DesktopAppState::closeGraceMs);
    else
        EXPECT_GE(closedAfter, DesktopAppState::closeGraceMs - 100);
    EXPECT_LT(closedAfter, DesktopAppState::closeGraceMs + 1000);
}

INSTANTIATE_TEST_SUITE_P(LogoutAnsweredOrNot, DesktopWindowCloseTest, testing::Bool());

TEST_F(DesktopMainRoadTest, AStartedReceiverRoleClaimsThePairAndJoinsItOnTheMediaServer)
{
    m_licenses = [](const QString&) { return license("21", "other", "0", "someone", "1"); };
    ASSERT_TRUE(peer().join(m_rtmp.url(), QStringLiteral("user_21")));
    startWithStoredCredentials();

    SetupLicenses* main = nullptr;
    ASSERT_TRUE(waitFor([&] {
        main = GLOB::navig ? qobject_cast<SetupLicenses*>(GLOB::navig->activeView()) : nullptr;
        return main && main->receiverbutton && main->receiverbutton->isEnabled();
    })) << "stuck at " << activeName().toStdString();
    main->receiverbutton->click();

    ASSERT_TRUE(waitFor([] { return activeName() == QLatin1String("ReceiverStation"); }))
        << "stuck at " << activeName().toStdString();
    EXPECT_EQ(GLOB::licenseID, "21");
    EXPECT_FALSE(GLOB::isPublisher());
    const auto logins = requestsTo("/interfaces/login.xml");
    ASSERT_EQ(logins.size(), 2);
    EXPECT_EQ(form(logins[1], QStringLiteral("license_id")), "21");
    EXPECT_EQ(form(logins[1], QStringLiteral("licensemode")), "2");
    EXPECT_EQ(form(logins[1], QStringLiteral("password")), "stored-pw");

    QString answering;
    ASSERT_TRUE(peer().answeredAs(QStringLiteral("isReceiverOn"), QStringLiteral("receiver"), &answering, 8000))
        << "the receiver never answered on the pair's shared object";
    EXPECT_EQ(answering, GLOB::UID());
}

// The built program as a user starts it, with what an earlier version left in its data folder:
// the user name and the password in the settings file.
TEST_F(DesktopMainRoadTest, TheApplicationStartedWithAnEarlierVersionsDataResumesItsHomeStation)
{
    const QString program = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../tavrix"));
    if (!QFileInfo(program).isExecutable()) {
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << "no application at " << program.toStdString();
        GTEST_SKIP() << "the application is not built";
    }
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("tavrix")));
    QFile settings(home.path() + QStringLiteral("/tavrix/qmbo.json"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(R"({"username": "rex", "userpass": "stored-pw"})");
    settings.close();

    QString device;
    m_licenses = [&device](const QString& me) {
        device = me;
        return license("31", me, "1", "y", "0");
    };
    ASSERT_TRUE(peer().join(m_rtmp.url(), QStringLiteral("user_31")));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    env.insert(QStringLiteral("TAVRIX_ORIGIN"), m_https->origin());
    env.insert(QStringLiteral("TAVRIX_WEBSITE"), m_https->origin());
    env.insert(QStringLiteral("TAVRIX_CA_FILE"), certPem());
    // No session bus: the password the login stores again stays in the program's memory rather
    // than in the keyring of whoever runs the tests.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + home.path() + QStringLiteral("/no-bus"));
    QProcess app;
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(program, {});
    ASSERT_TRUE(app.waitForStarted(5000));
    const auto stopApp = qScopeGuard([&app] {
        if (app.state() != QProcess::NotRunning) {
            app.kill();
            app.waitForFinished(3000);
        }
    });

    QString answering;
    const bool answered = peer().answeredAs(QStringLiteral("isPublisherOn"), QStringLiteral("publisher"), &answering, 12000);
    ASSERT_TRUE(answered) << "the home station never answered on the pair's shared object; its output:\n"
                          << app.readAll().toStdString();
    EXPECT_FALSE(device.isEmpty());
    EXPECT_EQ(answering, device);
    const auto logins = requestsTo("/interfaces/login.xml");
    ASSERT_EQ(logins.size(), 1);
    EXPECT_EQ(form(logins[0], QStringLiteral("username")), "rex");
    EXPECT_EQ(form(logins[0], QStringLiteral("password")), "stored-pw");
    // Without a keyring the earlier version's copy is the password's only lasting one: the login
    // that stored it again must not have taken it away.
    QFile kept(home.path() + QStringLiteral("/tavrix/qmbo.json"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(kept.readAll()).object().value(QStringLiteral("userpass")).toString(), "stored-pw");
}

} // namespace
