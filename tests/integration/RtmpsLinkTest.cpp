// An rtmps address: the media link over TLS, verified as the web requests are, against our
// test server behind TLS with a loopback certificate.
#include "TestHttpsServer.h"
#include "RtmpTestMember.h"
#include "TestRtmpServerProcess.h"
#include "platform/desktop/DesktopMedia.h"
#include "platform/desktop/DesktopScheduler.h"
#include "platform/sim/SimSoundOutput.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// One certificate serves the whole suite, while each test gets its own server process, scheduler
// and sound output. The media clients are locals of the test bodies, so they are destroyed before
// the scheduler and sound whose addresses they were given.
class RtmpsLinkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_certs = new QTemporaryDir;
        // The result is kept for SetUp, which then fails each test with a message instead of
        // starting a server without a certificate.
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
        // Environment variables belong to the whole process, so this one is removed at once.
        // Otherwise a later media(false) would trust the certificate as well.
        qunsetenv("TAVRIX_CA_FILE");
        return m;
    }

    static std::unique_ptr<RtmpTestMember> connect(DesktopMedia& media, const QString& url, bool join = true)
    {
        RtmpTestMember::Options options;
        options.join = join;
        return RtmpTestMember::connect(media, url, options);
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
    // The value is written through one client and read through the other, so it has to cross the
    // server over both TLS links.
    ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return b->object->data().value("streaming") == true; }));
    QList<QVariantList> heard;
    // This replaces the handler that the member installed on joining, so the call lands in heard
    // and not in b->messages.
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
    // The certificate names only the IP address 127.0.0.1. The first client fails for want of
    // trust; the second trusts the certificate but asks for localhost, which does not match that
    // name.
    const std::pair<DesktopMedia*, QString> cases[] = {{untrusting.get(), url()}, {trusting.get(), url("localhost")}};
    for (const auto& [m, address] : cases) {
        auto c = connect(*m, address, false);
        // Comparing the whole list also shows that no success code came before the failure.
        EXPECT_EQ(c->codes, QStringList{"NetConnection.Connect.Failed"}) << address.toStdString();
        EXPECT_FALSE(c->connection->isConnected());
    }
}
