// The desktop web requests against a local HTTPS server whose certificate is trusted only
// through TAVRIX_CA_FILE.
#include "StderrCapture.h"
#include "TestHttpsServer.h"
#include "support/WaitUntil.h"
#include "platform/desktop/DesktopRuntime.h"
#include "platform/desktop/DesktopScheduler.h"
#include "platform/desktop/DesktopWebRequests.h"
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QEventLoop>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using platform::DesktopRuntime;
using platform::WebReply;
using platform::WebRequest;

namespace {

// How one request ended, as its callbacks left it. calls counts both callbacks together, so a test
// can tell one ending from none or from two; reply and failure each stay empty until their own
// callback has run.
struct Outcome {
    platform::RequestId id = 0;
    int calls = 0;
    std::optional<WebReply> reply;
    std::optional<QString> failure;
};

bool waitFor(const std::function<bool()>& done, int ms = 5000)
{
    return waitUntil(done, ms);
}

// The condition is never true, so the wait runs its full length. Tests use it before they assert
// that something did not happen, since a late callback needs time to show itself.
void settle(int ms)
{
    waitFor([] { return false; }, ms);
}

// The most the kernel lets loopback hold between a sender and a reader that has stopped: the
// largest send and receive buffers it grows a connection's to (tcp_wmem and tcp_rmem's maxima).
qint64 kernelTcpBufferBytes()
{
    qint64 total = 0;
    for (const char* path : {"/proc/sys/net/ipv4/tcp_rmem", "/proc/sys/net/ipv4/tcp_wmem"}) {
        QFile file(QString::fromLatin1(path));
        // simplified() turns the tabs and the line end into single spaces, so that
        // "4096\t131072\t6291456\n" splits into three fields, of which the third is the maximum:
        // 6291456. A file that cannot be opened gives an empty list.
        const QList<QByteArray> fields = file.open(QIODevice::ReadOnly) ? file.readAll().simplified().split(' ') : QList<QByteArray>();
        // Without three fields the file counts as 8 MiB, so that the sum is 16 MiB where neither
        // can be read.
        total += fields.size() == 3 ? fields[2].toLongLong() : 8 * 1024 * 1024;
    }
    return total;
}

// The certificates are made once for the suite; the runtime, the server and the data directory are
// new for each test. The runtime reads its surroundings from environment variables, so the order
// within SetUp() and TearDown() matters.
class DesktopWebRequestsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The directory has to exist first, because makeCertificate() builds its paths from it.
        // The outcome is only stored here; SetUp() turns a failure into a failed test with a
        // message.
        s_certs = new QTemporaryDir;
        s_ready = makeCertificate("trusted") && makeCertificate("untrusted");
    }
    static void TearDownTestSuite()
    {
        // Deleting the object removes the directory with its keys at the end of the suite, before
        // static objects are torn down.
        delete s_certs;
        s_certs = nullptr;
    }
    // The path of one half of a pair: pem("trusted", "cert") is "trusted-cert.pem" in the suite's
    // directory.
    static QString pem(const char* name, const char* kind)
    {
        return s_certs->path() + QStringLiteral("/%1-%2.pem").arg(QLatin1String(name), QLatin1String(kind));
    }
    static bool makeCertificate(const char* name)
    {
        return TestHttpsServer::makeLoopbackCertificate(pem(name, "cert"), pem(name, "key"));
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_ready) << "openssl could not make the test certificates";
        // Has to be set before the runtime is built: the certificate file is looked at while the
        // web requests are constructed, as the last test shows. Only the "trusted" certificate is
        // named, which leaves "untrusted" unknown to the client.
        qputenv("TAVRIX_CA_FILE", pem("trusted", "cert").toUtf8());
        // Points the user's data directory at a temporary one, so that a test neither finds nor
        // leaves anything in the real one.
        qputenv("XDG_DATA_HOME", m_home.path().toUtf8());
        m_runtime = std::make_unique<DesktopRuntime>(DesktopRuntime::Options{24, {}, false});
        m_server = std::make_unique<TestHttpsServer>(pem("trusted", "cert"), pem("trusted", "key"));
        ASSERT_TRUE(m_server->listen());
    }
    void TearDown() override
    {
        // The client goes before the server it talks to. Member destruction alone would take
        // m_server first, since it is declared last. Google Test also calls TearDown() after a
        // failed assertion in SetUp(), when m_runtime may still be null; reset() allows that.
        m_runtime.reset();
        qunsetenv("TAVRIX_CA_FILE");
        qunsetenv("XDG_DATA_HOME");
    }

    // Sends the request and records its ending in a shared Outcome. Both callbacks hold the
    // pointer, so a callback that comes after the test has let go of its own copy still writes to
    // a live object.
    std::shared_ptr<Outcome> send(const WebRequest& request)
    {
        auto outcome = std::make_shared<Outcome>();
        outcome->id = m_runtime->web().send(
            request,
            [outcome](const WebReply& reply) {
                ++outcome->calls;
                outcome->reply = reply;
            },
            [outcome](const QString& error) {
                ++outcome->calls;
                outcome->failure = error;
            });
        // Callbacks may come only after send() has returned. Callers depend on it: until then they
        // have neither the id to abort with nor the Outcome.
        EXPECT_EQ(outcome->calls, 0) << "a callback ran from inside send()";
        return outcome;
    }
    std::shared_ptr<Outcome> get(const QString& url)
    {
        WebRequest request;
        request.url = url;
        return send(request);
    }
    // True as soon as either callback has run, false after the default five seconds. It does not
    // say which one ran, so callers go on to check reply or failure.
    static bool finished(const std::shared_ptr<Outcome>& o)
    {
        return waitFor([o] { return o->calls > 0; });
    }

    inline static QTemporaryDir* s_certs = nullptr;
    inline static bool s_ready = false;
    // Google Test builds a new fixture object for every test, so this directory is never shared
    // between two of them.
    QTemporaryDir m_home;
    std::unique_ptr<DesktopRuntime> m_runtime;
    std::unique_ptr<TestHttpsServer> m_server;
};

TEST_F(DesktopWebRequestsTest, FormPostSendsTheVariablesInOrderAndGivesTheReply)
{
    m_server->setHandler([](const TestHttpsServer::Request&) {
        return TestHttpsServer::Response{200, "<data><status>OK</status></data>", {}};
    });
    WebRequest request;
    request.method = WebRequest::Method::Post;
    request.url = m_server->origin() + QStringLiteral("/interfaces/login.xml?v=1");
    // The names are deliberately out of alphabetical order, so a container that sorts them would
    // be noticed. The values cover non-ASCII letters, a space, an empty value and the characters
    // that separate or escape form fields.
    request.form = {{"zeta", "1"}, {"user", "Grüße Katze"}, {"empty", ""}, {"amp", "a&b=c+d%"}, {"alpha", "2"}};
    auto outcome = send(request);
    ASSERT_TRUE(finished(outcome));

    ASSERT_TRUE(outcome->reply) << outcome->failure.value_or("").toStdString();
    EXPECT_EQ(outcome->reply->status, 200);
    EXPECT_EQ(outcome->reply->body, QByteArray("<data><status>OK</status></data>"));
    ASSERT_EQ(m_server->requests().size(), 1);
    const auto& seen = m_server->requests().first();
    EXPECT_EQ(seen.method, QByteArray("POST"));
    EXPECT_EQ(seen.target, QByteArray("/interfaces/login.xml?v=1"));
    // Only the start is compared, since a parameter such as a character set may follow the type.
    EXPECT_TRUE(seen.headers.value("content-type").startsWith("application/x-www-form-urlencoded"));
    // Text is escaped as UTF-8 bytes: "ü" becomes %C3%BC and "ß" becomes %C3%9F. A space is %20
    // and not "+", a literal "+" is %2B, and the empty variable keeps its name and its "=".
    EXPECT_EQ(seen.body, QByteArray("zeta=1&user=Gr%C3%BC%C3%9Fe%20Katze&empty=&amp=a%26b%3Dc%2Bd%25&alpha=2"));
    // Leaves time for a wrong second callback before the count is checked.
    settle(50);
    EXPECT_EQ(outcome->calls, 1);
}

TEST_F(DesktopWebRequestsTest, AnyTwoHundredIsAReplyAndOtherStatusesFailOnTheNetwork)
{
    // The 301 comes without a Location header, so there is nowhere to go and it has to end as a
    // failure like 404 and 500.
    const QList<QPair<int, bool>> cases{{200, true}, {201, true}, {204, true}, {404, false}, {500, false}, {301, false}};
    for (const auto& [status, isReply] : cases) {
        SCOPED_TRACE(status);
        // The init-capture makes a real variable of status; a structured binding cannot be
        // captured by its bare name before C++20. The 204 gets no body because HTTP allows none
        // with that status.
        m_server->setHandler([status = status](const TestHttpsServer::Request&) {
            return TestHttpsServer::Response{status, status == 204 ? QByteArray() : QByteArray("body"), {}};
        });
        // The query carries a recognisable value, so that the checks below can look for it in the
        // failure text.
        auto outcome = get(m_server->origin() + QStringLiteral("/storage/x.jpg?key=s3cret"));
        ASSERT_TRUE(finished(outcome));
        EXPECT_EQ(outcome->reply.has_value(), isReply);
        if (isReply) {
            EXPECT_EQ(outcome->reply->status, status);
        } else {
            // The failure text names neither the address nor the query.
            EXPECT_FALSE(outcome->failure->contains(QStringLiteral("127.0.0.1")));
            EXPECT_FALSE(outcome->failure->contains(QStringLiteral("s3cret")));
        }
    }
}

TEST_F(DesktopWebRequestsTest, ARedirectDownToHttpIsNotFollowed)
{
    // Stands where the redirect points. Nothing here accepts its connections, so one made by the
    // client would stay pending and be seen at the end of the test. Port 0 lets the system choose
    // a free port.
    QTcpServer plain;
    ASSERT_TRUE(plain.listen(QHostAddress::LocalHost, 0));
    const QByteArray target = "http://127.0.0.1:" + QByteArray::number(plain.serverPort()) + "/downgraded";
    m_server->setHandler([target](const TestHttpsServer::Request&) {
        return TestHttpsServer::Response{302, {}, {{"Location", target}}};
    });
    auto outcome = get(m_server->origin() + QStringLiteral("/start"));
    ASSERT_TRUE(finished(outcome));
    EXPECT_TRUE(outcome->failure.has_value());
    EXPECT_FALSE(plain.hasPendingConnections());
}

TEST_F(DesktopWebRequestsTest, ARefusedConnectionFailsOnTheNetwork)
{
    quint16 port = 0;
    {
        // The probe finds a free port and closes it again at the end of the block, so that nothing
        // of ours listens there when the request goes out.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    auto outcome = get(QStringLiteral("https://127.0.0.1:%1/interfaces/init.xml").arg(port));
    ASSERT_TRUE(finished(outcome));
    EXPECT_TRUE(outcome->failure.has_value());
    EXPECT_FALSE(outcome->reply.has_value());
}

TEST_F(DesktopWebRequestsTest, ACertificateNotTrustedIsRefused)
{
    // A second server, as m_server presents the trusted certificate. Its own is just as well
    // formed and for the same loopback address, so trust is the one thing that differs.
    TestHttpsServer stranger(pem("untrusted", "cert"), pem("untrusted", "key"));
    ASSERT_TRUE(stranger.listen());
    auto outcome = get(stranger.origin() + QStringLiteral("/interfaces/init.xml"));
    ASSERT_TRUE(finished(outcome));
    // Has to stop the test when there is no failure text, because the next line dereferences it.
    ASSERT_TRUE(outcome->failure.has_value());
    EXPECT_EQ(*outcome->failure, QStringLiteral("secure connection failed"));
    EXPECT_TRUE(stranger.requests().isEmpty()) << "the request went out over an untrusted connection";
}

// No answer in 30 s is a network failure, whether the server holds the request after reading it
// or never even finishes the secure handshake. Both wait side by side, so the test takes 30 s once.
TEST_F(DesktopWebRequestsTest, NoAnswerWithinThirtySecondsFailsOnTheNetwork)
{
    // A handler that returns nothing leaves the request unanswered: the server has read it, and
    // the client goes on waiting.
    m_server->setHandler([](const TestHttpsServer::Request&) { return std::nullopt; });
    QTcpServer silent; // accepts the connection and says nothing
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    // Taking the sockets out of the queue does not close them. They remain children of the
    // QTcpServer and are deleted with it, so the list owns nothing.
    QList<QTcpSocket*> accepted;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* s = silent.nextPendingConnection())
            accepted << s;
    });
    QElapsedTimer clock;
    clock.start();
    auto held = get(m_server->origin() + QStringLiteral("/interfaces/init.xml"));
    auto stalled = get(QStringLiteral("https://127.0.0.1:%1/interfaces/init.xml").arg(silent.serverPort()));

    // Stops two seconds short of the time-out, 28 s for a limit of 30 s, to catch a client that
    // gives up too early. The wait below then allows 8 s more for both endings.
    settle(platform::DesktopWebRequests::kTimeoutMs - 2000);
    EXPECT_EQ(held->calls, 0) << "gave up before the time-out";
    EXPECT_EQ(stalled->calls, 0) << "gave up before the time-out";
    // One request shows that the two cases really differ: m_server has read the held one, while
    // the stalled one got as far as a connection to the silent listener.
    EXPECT_EQ(m_server->requests().size(), 1);
    EXPECT_FALSE(accepted.isEmpty());

    ASSERT_TRUE(waitFor([&] { return held->calls > 0 && stalled->calls > 0; }, 8000));
    // The clock started before either request, so this bounds the whole wait: under 35 s for a
    // time-out of 30 s.
    EXPECT_LT(clock.elapsed(), platform::DesktopWebRequests::kTimeoutMs + 5000);
    for (const auto& outcome : {held, stalled}) {
        EXPECT_EQ(outcome->calls, 1);
        EXPECT_FALSE(outcome->reply.has_value());
        ASSERT_TRUE(outcome->failure.has_value());
        EXPECT_EQ(*outcome->failure, QStringLiteral("no answer in time"));
    }
}

TEST_F(DesktopWebRequestsTest, AnAddressThatIsNotAbsoluteHttpFailsAtOnceWithoutARequest)
{
    // Covers a foreign scheme, a path without scheme or host, an empty address, a script, https
    // without a host and a local file.
    for (const QString& url : {QStringLiteral("ftp://127.0.0.1/file"), QStringLiteral("/interfaces/init.xml"),
                               QString(), QStringLiteral("javascript:alert(1)"), QStringLiteral("https://"),
                               QStringLiteral("file:///etc/passwd")}) {
        SCOPED_TRACE(url.toStdString());
        auto outcome = get(url);
        // Even these failures arrive through the callback after send() has returned. The five
        // seconds allowed here are far below the request time-out, so waiting that out would not
        // pass.
        ASSERT_TRUE(finished(outcome));
        EXPECT_TRUE(outcome->failure.has_value());
    }
    EXPECT_TRUE(m_server->requests().isEmpty());
}

TEST_F(DesktopWebRequestsTest, AnAbortedRequestCallsNothing)
{
    m_server->setHandler([](const TestHttpsServer::Request&) { return std::nullopt; });
    // This address fails without the network, but send() may not report that itself, so the
    // failure is still to come when abort() is called. No events are processed in between; the
    // abort has to cancel a callback that is already due.
    auto refusedAtOnce = get(QStringLiteral("ftp://127.0.0.1/x"));
    m_runtime->web().abort(refusedAtOnce->id);
    auto held = get(m_server->origin() + QStringLiteral("/held"));
    // Waits until the server has read the request, so that the abort meets one that is truly under
    // way.
    ASSERT_TRUE(waitFor([this] { return m_server->requests().size() == 1; }));
    m_runtime->web().abort(held->id);
    // Repeating an abort must do no harm: the id is already gone, as with the unknown one below.
    m_runtime->web().abort(held->id);
    m_runtime->web().abort(12345); // unknown: nothing happens
    settle(100);
    EXPECT_EQ(held->calls, 0);
    EXPECT_EQ(refusedAtOnce->calls, 0);
}

TEST_F(DesktopWebRequestsTest, ADiscardedBodyIsDropped)
{
    m_server->setHandler([](const TestHttpsServer::Request&) {
        // 256 KiB, so that the body is more than a few bytes that might be lost unnoticed; the
        // reply still has to arrive as a success.
        return TestHttpsServer::Response{200, QByteArray(256 * 1024, 'v'), {}};
    });
    WebRequest request;
    request.url = m_server->origin() + QStringLiteral("/video.mp4");
    request.body = WebRequest::Body::Discard;
    auto outcome = send(request);
    ASSERT_TRUE(finished(outcome));
    ASSERT_TRUE(outcome->reply.has_value());
    EXPECT_TRUE(outcome->reply->body.isEmpty());
}

TEST_F(DesktopWebRequestsTest, ABodyPastItsKindsCapFailsOnTheNetwork)
{
    // One body size against one limit: cap goes into the request's maxBytes, size is what the
    // server sends, and what names the case in a failure.
    struct Case {
        const char* what;
        std::int64_t cap;
        qsizetype size;
        bool isReply;
    };
    // The cap is inclusive: a body of exactly cap bytes is a reply and one byte more is a failure.
    // The third case sends twice the XML cap under the picture cap, which shows that the limit
    // comes from the request.
    const Case cases[] = {
        {"XML at its cap", platform::kXmlReplyCap, qsizetype(platform::kXmlReplyCap), true},
        {"XML one byte past", platform::kXmlReplyCap, qsizetype(platform::kXmlReplyCap + 1), false},
        {"a picture past the XML cap", platform::kPictureReplyCap, qsizetype(platform::kXmlReplyCap * 2), true},
        {"a picture past its own", platform::kPictureReplyCap, qsizetype(platform::kPictureReplyCap + 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray body(c.size, 'x');
        m_server->setHandler([body](const TestHttpsServer::Request&) { return TestHttpsServer::Response{200, body, {}}; });
        WebRequest request;
        // The same address serves every case, so the path cannot be what decides the cap.
        request.url = m_server->origin() + QStringLiteral("/interfaces/init.xml");
        request.maxBytes = c.cap;
        auto outcome = send(request);
        // Allows 20 s in place of the usual five, since the larger bodies take longer to encrypt
        // and carry.
        ASSERT_TRUE(waitFor([outcome] { return outcome->calls > 0; }, 20000));
        EXPECT_EQ(outcome->reply.has_value(), c.isReply);
        if (c.isReply)
            EXPECT_EQ(outcome->reply->body.size(), c.size);
        else
            EXPECT_EQ(outcome->failure.value_or(""), QStringLiteral("reply too large"));
    }
}

// A picture load carries the picture cap, not the XML one: a photo of a few MiB still shows.
TEST_F(DesktopWebRequestsTest, APictureLargerThanAnXmlReplyLoads)
{
    // BMP stores the pixels uncompressed, so even a plain colour gives a large file: 1200 x 1000
    // pixels at three bytes each are 3.6 million bytes.
    QImage picture(1200, 1000, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "BMP"));
    // Guards the premise of the test: with a picture below the XML cap, a load under the wrong cap
    // would pass too.
    ASSERT_GT(bmp.size(), platform::kXmlReplyCap);
    m_server->setHandler([bmp](const TestHttpsServer::Request&) { return TestHttpsServer::Response{200, bmp, {}}; });

    QSize loaded;
    QString error;
    m_runtime->pictures().load(
        m_server->origin() + QStringLiteral("/pictures/p.bmp"), [&loaded](const QImage& image) { loaded = image.size(); },
        [&error](const QString& e) { error = e; });
    // Either ending stops the wait. A default QSize is invalid, so loaded becomes valid only when
    // the picture callback has run.
    ASSERT_TRUE(waitFor([&] { return loaded.isValid() || !error.isEmpty(); }, 20000));
    EXPECT_EQ(loaded, picture.size()) << error.toStdString();
}

// A reply that never ends is cut off as it arrives, and a streamed or discarded body counts too.
TEST_F(DesktopWebRequestsTest, AnEndlessReplyIsCutOffNearItsCap)
{
    m_server->setHandler([](const TestHttpsServer::Request&) {
        TestHttpsServer::Response endless{200, QByteArray(64 * 1024, '<'), {}};
        endless.endless = true;
        return endless;
    });
    for (const auto body : {WebRequest::Body::Keep, WebRequest::Body::Discard}) {
        for (const bool streamed : {false, true}) {
            // Gives each combination of body and streamed its own number in the failure output.
            SCOPED_TRACE(int(body) * 2 + int(streamed));
            // The server's counter runs on through all four rounds, so each round measures from
            // its own starting value.
            const qint64 sentBefore = m_server->endlessBytesSent();
            WebRequest request;
            request.url = m_server->origin() + QStringLiteral("/interfaces/init.xml");
            request.body = body;
            qint64 streamedBytes = 0;
            if (streamed)
                request.onData = [&streamedBytes](const QByteArray& slice) { streamedBytes += slice.size(); };
            auto outcome = send(request);
            ASSERT_TRUE(waitFor([outcome] { return outcome->calls > 0; }, 20000));
            EXPECT_EQ(outcome->failure.value_or(""), QStringLiteral("reply too large"));
            // long enough for a client that went on reading to take far more than any buffer holds
            settle(200);
            EXPECT_EQ(outcome->calls, 1);
            // What our buffers and loopback's hold beyond the cap, not the endless rest.
            EXPECT_LT(m_server->endlessBytesSent() - sentBefore, 4 * platform::kXmlReplyCap + kernelTcpBufferBytes());
            // The receiver may see a little more than the cap, because the bytes are counted as
            // they arrive; 1 MiB is the margin allowed for that.
            EXPECT_LE(streamedBytes, platform::kXmlReplyCap + 1024 * 1024);
        }
    }
}

TEST_F(DesktopWebRequestsTest, AStreamedBodyArrivesInSlicesAndNotInTheReply)
{
    // The numbers 0 to 39999 with a comma after each make 228,890 bytes. As the text never settles
    // into a repeating pattern, a slice that is lost, doubled or out of place shows in the
    // comparison.
    QByteArray body;
    for (int i = 0; i < 40000; ++i)
        body += QByteArray::number(i) + ',';
    m_server->setHandler([body](const TestHttpsServer::Request&) { return TestHttpsServer::Response{200, body, {}}; });
    WebRequest request;
    request.url = m_server->origin() + QStringLiteral("/video/a.flv");
    QByteArray slices;
    int count = 0;
    // Collects into locals by reference. The same request object is sent again below, so this
    // receiver is also the one that would catch the body of the 404.
    request.onData = [&](const QByteArray& slice) {
        slices += slice;
        ++count;
    };
    auto outcome = send(request);
    ASSERT_TRUE(finished(outcome));
    ASSERT_TRUE(outcome->reply.has_value());
    EXPECT_TRUE(outcome->reply->body.isEmpty());
    EXPECT_EQ(slices, body);
    // How the body is cut up depends on the network and the buffers, so only the joined content is
    // fixed, not the number of slices.
    EXPECT_GE(count, 1);

    // A refusal's body is not handed over as if it were the file.
    m_server->setHandler([](const TestHttpsServer::Request&) { return TestHttpsServer::Response{404, "not here", {}}; });
    // Drops what the first request delivered, so that anything found afterwards came from the
    // refused one.
    slices.clear();
    auto refused = send(request);
    ASSERT_TRUE(finished(refused));
    EXPECT_TRUE(refused->failure.has_value());
    EXPECT_TRUE(slices.isEmpty());

    // Aborted by its receiver while a slice is handed over: nothing more comes.
    m_server->setHandler([body](const TestHttpsServer::Request&) { return TestHttpsServer::Response{200, body, {}}; });
    // Declared ahead of the receiver, which needs its id, but filled only when send() returns. A
    // slice handed over from inside send() would find a null pointer here.
    std::shared_ptr<Outcome> cut;
    int slicesAfter = 0;
    request.onData = [&](const QByteArray&) {
        ++slicesAfter;
        m_runtime->web().abort(cut->id);
    };
    cut = send(request);
    ASSERT_TRUE(waitFor([&] { return slicesAfter > 0; }));
    // Time for further slices or an ending to arrive, if the abort had not stopped them. An
    // aborted request reports neither reply nor failure.
    settle(300);
    EXPECT_EQ(slicesAfter, 1);
    EXPECT_EQ(cut->calls, 0);
}

TEST_F(DesktopWebRequestsTest, AnExtraCertificateFileThatCannotBeUsedIsSaidAtStart)
{
    QTemporaryDir files;
    QFile notPem(files.path() + QStringLiteral("/not.pem"));
    ASSERT_TRUE(notPem.open(QIODevice::WriteOnly));
    notPem.write("no certificate here");
    // Closing writes out the buffered text, so the file has its content when the web requests read
    // it.
    notPem.close();
    const QList<QPair<QString, QByteArray>> cases{
        {files.path() + QStringLiteral("/missing.pem"), "cannot be read"},
        {notPem.fileName(), "holds no PEM certificate"},
        {pem("trusted", "cert"), ""},
    };
    for (const auto& [path, said] : cases) {
        SCOPED_TRACE(path.toStdString());
        // Affects only the objects built below; the fixture's runtime was built earlier with the
        // good path. TearDown() removes the variable, so the change does not reach another test.
        qputenv("TAVRIX_CA_FILE", path.toUtf8());
        // No request is sent, so whatever is said has to come from setting up the web requests.
        // The scheduler is declared first and therefore outlives the object that refers to it.
        const QByteArray out = stderrOf([] {
            platform::DesktopScheduler scheduler(24);
            platform::DesktopWebRequests web(scheduler);
        });
        if (said.isEmpty()) {
            EXPECT_FALSE(out.contains("certificate file")) << out.toStdString();
        } else {
            EXPECT_TRUE(out.contains(said)) << out.toStdString();
            EXPECT_FALSE(out.contains(path.toUtf8())) << "paths stay out of the log";
        }
    }
}

} // namespace
