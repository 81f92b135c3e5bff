// The home station on a link that is cut every 5 s for two minutes: the built program, with the
// test-pattern camera, reaches our RTMP test server through a TCP relay of ours that resets its
// links. A member of the pair's shared object on a link of its own asks for live video once and
// then watches: after every cut the home station must answer on the shared object and publish
// its live video again within 2.5 s, and its resident memory must not grow with the cuts.
#include "CuttingTcpProxy.h"
#include "HomeStationProcess.h"
#include "RtmpTestMember.h"
#include "TestHttpsServer.h"
#include "TestRtmpServerProcess.h"
#include "WebServiceForm.h"
#include "platform/desktop/DesktopMedia.h"
#include "platform/desktop/DesktopRuntime.h"
#include "platform/sim/SimSoundOutput.h"
#include "support/WaitUntil.h"
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr int kCutEveryMs = 5000;
constexpr int kCuttingMs = 120000;
constexpr qint64 kRecoveryLimitMs = 2500;
// The station starts again 2000 ms after a loss: an answer sooner than this after a cut was
// still on its way from before it.
constexpr qint64 kNoAnswerBeforeMs = 1000;

const QString kPair = QStringLiteral("51");

// The other side of the pair as far as this test needs one: a member of the shared object that
// asks the home station's presence often, and a player of its live stream.
struct Watcher {
    explicit Watcher(IScheduler& scheduler) : media(&scheduler, &sound) {}

    bool join(const QString& url)
    {
        RtmpTestMember::Options options;
        options.argument = QStringLiteral("watcher-key");
        options.objectName = QStringLiteral("user_") + kPair;
        member = RtmpTestMember::connect(media, url, options);
        if (!member->object || member->syncs.isEmpty())
            return false;
        // Each answer's time as it comes, not when the test next looks.
        member->object->setClientHandler([this](const QString& handler, const QVariantList& args) {
            if (handler == QLatin1String("get_message") && args.value(1).toString() == QLatin1String("publisher")
                && args.value(0).toString() != QLatin1String("watcher"))
                answers.push_back(clock.elapsed());
        });
        player = media.createStream(*member->connection);
        player->status.connect([this](const MediaStatus& s) {
            if (s.code == QLatin1String("NetStream.Play.PublishNotify"))
                published.push_back(clock.elapsed());
        });
        player->setBufferTime(0);
        player->play(kPair);
        return true;
    }

    void ask() { member->object->send(QStringLiteral("isPublisherOn"), {QStringLiteral("watcher")}); }
    void write(const QString& slot, const MediaValue& value) { member->object->setProperty(slot, value); }
    void close()
    {
        if (member && member->connection)
            member->connection->close();
    }

    static qint64 firstAtOrAfter(const std::vector<qint64>& times, qint64 t)
    {
        const auto it = std::lower_bound(times.begin(), times.end(), t);
        return it == times.end() ? -1 : *it;
    }

    QElapsedTimer clock;
    SimSoundOutput sound;
    DesktopMedia media;
    std::unique_ptr<RtmpTestMember> member;
    std::shared_ptr<IMediaStream> player;
    std::vector<qint64> answers;   // times of the home station's presence answers
    std::vector<qint64> published; // times its live stream was published anew
};

} // namespace

TEST(HomeStationCutsTest, AfterEveryCutTheHomeStationIsBackAndPublishingWithinTwoAndAHalfSeconds)
{
    if (HomeStationProcess::program().isEmpty()) {
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << "the application is not built";
        GTEST_SKIP() << "the application is not built";
    }
    QTemporaryDir certs;
    QTemporaryDir data;
    const QString cert = certs.path() + QStringLiteral("/cert.pem");
    ASSERT_TRUE(TestHttpsServer::makeLoopbackCertificate(cert, certs.path() + QStringLiteral("/key.pem")));
    TestRtmpServerProcess rtmp;
    ASSERT_TRUE(rtmp.start()) << "the RTMP test server did not start";
    CuttingTcpProxy proxy(QStringLiteral("127.0.0.1"), rtmp.port());
    ASSERT_TRUE(proxy.listen());
    const QByteArray cutUrl = QStringLiteral("rtmp://127.0.0.1:%1/tavrix").arg(proxy.port()).toUtf8();

    TestHttpsServer https(cert, certs.path() + QStringLiteral("/key.pem"));
    ASSERT_TRUE(https.listen());
    https.setHandler(webform::homeStationService(cutUrl, kPair));

    DesktopRuntime runtime(DesktopRuntime::Options{24, data.path(), false});
    install(&runtime);
    Watcher watcher(runtime.scheduler());
    HomeStationProcess home;
    const auto cleanUp = qScopeGuard([&] {
        home.stop();
        watcher.close();
        waitUntil([] { return false; }, 50);
        install(nullptr);
    });
    watcher.clock.start();
    ASSERT_TRUE(watcher.join(rtmp.url()));
    const TimerId asking = runtime.scheduler().setInterval(50, [&watcher] { watcher.ask(); });
    ASSERT_TRUE(home.start(https.origin(), cert, QStringLiteral("rex"), QStringLiteral("pw")));
    ASSERT_TRUE(waitUntil([&] { return !watcher.answers.empty(); }, 20000))
        << "the home station never came online; its output:\n" << home.output().toStdString();
    watcher.write(QStringLiteral("streaming"), MediaValue(true));
    ASSERT_TRUE(waitUntil([&] { return !watcher.published.empty(); }, 10000))
        << "the home station never published live video; its output:\n" << home.output().toStdString();

    std::vector<qint64> recoveries; // online and publishing again
    std::vector<qint64> backOnline;
    int unrecovered = 0;
    qint64 warmKiB = -1;
    const int cuts = kCuttingMs / kCutEveryMs;
    for (int i = 0; i < cuts; ++i) {
        const qint64 cutAt = watcher.clock.elapsed();
        EXPECT_EQ(proxy.cut(), 1) << "cut " << i << ": the home station should hold one link";
        // Until the next cut is due, whether or not it came back before.
        waitUntil([&] { return watcher.clock.elapsed() >= cutAt + kCutEveryMs; }, kCutEveryMs + 1000);
        const qint64 online = Watcher::firstAtOrAfter(watcher.answers, cutAt + kNoAnswerBeforeMs);
        const qint64 publishing = Watcher::firstAtOrAfter(watcher.published, cutAt);
        if (online >= 0)
            backOnline.push_back(online - cutAt);
        if (online < 0 || publishing < 0) {
            ++unrecovered;
            ADD_FAILURE() << "cut " << i << " not recovered: " << (online < 0 ? "offline" : "online")
                          << (publishing < 0 ? ", not publishing" : ", publishing");
            continue;
        }
        recoveries.push_back(std::max(online, publishing) - cutAt);
        EXPECT_LE(recoveries.back(), kRecoveryLimitMs) << "cut " << i << ": back online after " << online - cutAt
                                                       << " ms, publishing after " << publishing - cutAt << " ms";
        if (i == 3)
            warmKiB = home.residentKiB();
    }
    runtime.scheduler().cancel(asking);
    const qint64 endKiB = home.residentKiB();

    const auto worstAndMedian = [](std::vector<qint64> times) {
        std::sort(times.begin(), times.end());
        return times.empty() ? std::pair<qint64, qint64>{-1, -1} : std::pair{times.back(), times[times.size() / 2]};
    };
    const auto [worst, median] = worstAndMedian(recoveries);
    const auto [worstOnline, medianOnline] = worstAndMedian(backOnline);
    std::printf("[ figures  ] %d cuts, %d unrecovered; back online and publishing: worst %lld ms, median %lld ms; "
                "back online: worst %lld ms, median %lld ms (%zu cuts); resident memory %lld KiB after 4 cuts, "
                "%lld KiB at the end\n",
                cuts, unrecovered, static_cast<long long>(worst), static_cast<long long>(median),
                static_cast<long long>(worstOnline), static_cast<long long>(medianOnline), backOnline.size(),
                static_cast<long long>(warmKiB), static_cast<long long>(endKiB));
    std::fflush(stdout);
    EXPECT_EQ(unrecovered, 0);
    EXPECT_LE(worst, kRecoveryLimitMs);
    EXPECT_TRUE(home.running()) << home.output().toStdString();
    ASSERT_GT(warmKiB, 0);
    ASSERT_GT(endKiB, 0);
    // Twenty more reconnections must not cost a lasting share of memory each.
    EXPECT_LE(endKiB - warmKiB, 16 * 1024) << "resident memory grew from " << warmKiB << " to " << endKiB << " KiB";
}
