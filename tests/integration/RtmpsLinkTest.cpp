// An rtmps address: the media link over TLS, verified as the web requests are, against our
// test server behind TLS with a loopback certificate.
#include "TestHttpsServer.h"
#include "TestRtmpServerProcess.h"
#include "platform/desktop/DesktopMedia.h"
#include "platform/desktop/DesktopScheduler.h"
#include "platform/sim/SimSoundOutput.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

struct Member {
    std::shared_ptr<IMediaConnection> connection;
    std::shared_ptr<IRemoteSharedObject> object;
    QStringList codes;
    QStringList descriptions;
    bool joined = false;
    ~Member()
    {
        if (connection)
            connection->status.disconnectAll();
        if (object)
            object->sync.disconnectAll();
    }
};

class RtmpsLinkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_certs = new QTemporaryDir;
        s_ready = TestHttpsServer::makeLoopbackCertificate(cert(), key());
    }
    static void TearDownTestSuite()
    {
        delete s_certs;
        s_certs = nullptr;
    }
    static QString cert() { return s_certs->path() + "/cert.pem"; }
    static QString key() { return s_certs->path() + "/key.pem"; }

    void SetUp() override
    {
        ASSERT_TRUE(s_ready) << "openssl could not make the test certificate";
        ASSERT_TRUE(server.start({"--tls-cert=" + cert(), "--tls-key=" + key()})) << "test server did not start";
    }

    // The runtime reads the extra trusted certificate when its media client is made.
    std::unique_ptr<DesktopMedia> media(bool trustTheTestCertificate)
    {
        if (trustTheTestCertificate)
            qputenv("TAVRIX_CA_FILE", cert().toUtf8());
        auto m = std::make_unique<DesktopMedia>(&scheduler, &sound);
        qunsetenv("TAVRIX_CA_FILE");
        return m;
    }

    std::unique_ptr<Member> connect(DesktopMedia& media, const QString& url, bool join = true)
    {
        auto c = std::make_unique<Member>();
        c->connection = media.createConnection();
        c->connection->status.connect([p = c.get()](const MediaStatus& s) {
            p->codes << s.code;
            p->descriptions << s.description;
        });
        c->connection->connect(url, {QString("devkey")});
        EXPECT_TRUE(TestRtmpServerProcess::waitFor([&] { return !c->codes.isEmpty(); }, 10000));
        if (!join || c->codes.value(0) != QLatin1String("NetConnection.Connect.Success"))
            return c;
        c->object = media.sharedObject("user_42", url, true);
        c->object->sync.connect([p = c.get()](const SlotMap&) { p->joined = true; });
        EXPECT_TRUE(c->object->connect(*c->connection));
        EXPECT_TRUE(TestRtmpServerProcess::waitFor([&] { return c->joined; }));
        return c;
    }

    QString url(const QString& host = "127.0.0.1", const QString& scheme = "rtmps") const
    {
        return QStringLiteral("%1://%2:%3/tavrix").arg(scheme, host).arg(server.port());
    }

    static inline QTemporaryDir* s_certs = nullptr;
    static inline bool s_ready = false;
    TestRtmpServerProcess server;
    DesktopScheduler scheduler;
    SimSoundOutput sound;
};

} // namespace

TEST_F(RtmpsLinkTest, AnRtmpsAddressCarriesTheWholeLinkOverTls)
{
    auto mediaA = media(true), mediaB = media(true);
    auto a = connect(*mediaA, url());
    auto b = connect(*mediaB, url());
    ASSERT_EQ(a->codes, QStringList{"NetConnection.Connect.Success"});
    ASSERT_TRUE(a->object && b->object);

    a->object->setProperty("streaming", true);
    ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return b->object->data().value("streaming") == true; }));
    QList<QVariantList> heard;
    b->object->setClientHandler([&](const QString&, const QVariantList& args) { heard << args; });
    a->object->send("isPublisherOn", {QString("dev-a")});
    ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return !heard.isEmpty(); }));
    EXPECT_EQ(heard.first(), QVariantList{QString("dev-a")});

    // the server speaks TLS only: the same port over plain rtmp gets no connection
    auto plain = connect(*mediaA, url("127.0.0.1", "rtmp"), false);
    EXPECT_EQ(plain->codes.value(0), "NetConnection.Connect.Failed");
}

TEST_F(RtmpsLinkTest, AServerThatDoesNotVerifyGetsNoConnection)
{
    // a certificate nobody vouches for, and one for another name
    auto untrusting = media(false);
    auto trusting = media(true);
    const std::pair<DesktopMedia*, QString> cases[] = {{untrusting.get(), url()}, {trusting.get(), url("localhost")}};
    for (const auto& [m, address] : cases) {
        auto c = connect(*m, address, false);
        EXPECT_EQ(c->codes, QStringList{"NetConnection.Connect.Failed"}) << address.toStdString();
        EXPECT_FALSE(c->connection->isConnected());
    }
}
