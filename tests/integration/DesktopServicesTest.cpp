// The smaller desktop services that keep files: private storage, device id, analytics journal,
// gallery; and the answers of the services a desktop only stands in for.
#include "platform/desktop/DesktopDeviceInfo.h"
#include "platform/desktop/DesktopGallery.h"
#include "platform/desktop/DesktopRuntime.h"
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Runs the desktop services against temporary folders and checks both their answers and the files
// they leave behind. The fixture points XDG_DATA_HOME at a temporary home before it makes a
// runtime, and the tests reach the services through that runtime. Some services answer from the
// event loop, so runUntil spins short loops of 5 ms until a condition holds or the time is up. It
// reports no timeout itself; the expectations after it have to notice one.
void runUntil(const std::function<bool()>& done, int ms = 2000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

class DesktopServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A null array means the variable was not set, which TearDown keeps apart from a variable
        // set to an empty value.
        m_previous = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", m_home.path().toUtf8());
        // Made after the variable is set, so that its data lands in the temporary home.
        m_runtime = std::make_unique<DesktopRuntime>(DesktopRuntime::Options{24, {}, false});
    }
    void TearDown() override
    {
        // The runtime goes while the variable still names the temporary home, and before that
        // folder is removed with the fixture.
        m_runtime.reset();
        if (m_previous.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_previous);
    }

    QTemporaryDir m_home;
    QByteArray m_previous;
    std::unique_ptr<DesktopRuntime> m_runtime;
};

TEST_F(DesktopServicesTest, PrivateStorageKeepsPlainNamesInsideItsFolder)
{
    auto& storage = m_runtime->privateStorage();
    EXPECT_EQ(storage.directory(), m_home.path() + QStringLiteral("/tavrix"));
    // The explicit length keeps the zero bytes, at which a plain C string would end. The content
    // must come back byte for byte.
    ASSERT_TRUE(storage.write(QStringLiteral("me.ws"), QByteArray("\x3f\x80\x00\x00", 4)));
    EXPECT_TRUE(storage.exists(QStringLiteral("me.ws")));
    EXPECT_EQ(storage.read(QStringLiteral("me.ws")), QByteArray("\x3f\x80\x00\x00", 4));
    EXPECT_TRUE(storage.remove(QStringLiteral("me.ws")));
    EXPECT_FALSE(storage.exists(QStringLiteral("me.ws")));

    // Separators of either kind and the dot names are refused by each operation. A refused read
    // gives no value at all, which differs from an empty file.
    for (const QString& name : {QStringLiteral("../outside"), QStringLiteral("a/b"), QStringLiteral("a\\b"),
                                QStringLiteral(".."), QStringLiteral("."), QString()}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(storage.write(name, "x"));
        EXPECT_FALSE(storage.read(name).has_value());
        EXPECT_FALSE(storage.exists(name));
    }
    // This is where "../outside" would land, one level above the tavrix folder.
    EXPECT_FALSE(QFile::exists(m_home.path() + QStringLiteral("/outside")));
}

TEST_F(DesktopServicesTest, TheDeviceIdIsMadeOnceAndKept)
{
    const auto id = m_runtime->device().vendorDeviceId();
    ASSERT_TRUE(id.has_value());
    const QUuid uuid = QUuid::fromString(*id);
    EXPECT_FALSE(uuid.isNull());
    EXPECT_EQ(uuid.version(), QUuid::Random);
    // Asking again in the same runtime gives the same id, and so does a new runtime on the same
    // folder, which has to take it from the file.
    EXPECT_EQ(m_runtime->device().vendorDeviceId(), id);
    m_runtime = std::make_unique<DesktopRuntime>(DesktopRuntime::Options{24, {}, false});
    EXPECT_EQ(m_runtime->device().vendorDeviceId(), id);

    // A damaged id file gives a new id rather than a broken one.
    QFile file(m_home.path() + QStringLiteral("/tavrix/deviceid"));
    // Truncating matters: the old id must be gone entirely, not just partly overwritten.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("garbage");
    file.close();
    m_runtime = std::make_unique<DesktopRuntime>(DesktopRuntime::Options{24, {}, false});
    const auto fresh = m_runtime->device().vendorDeviceId();
    // Both sides are optionals, so a missing id would pass here as well; the line below needs a
    // value that parses as a UUID.
    EXPECT_NE(fresh, id);
    EXPECT_FALSE(QUuid::fromString(*fresh).isNull());
}

TEST_F(DesktopServicesTest, DeviceFiguresFollowTheirRules)
{
    const auto& device = m_runtime->device();
    EXPECT_TRUE(device.isSupported());
    const QString description = device.runtimeDescription();
    EXPECT_TRUE(description.startsWith(QStringLiteral("Qt ") + QString::fromLatin1(qVersion()) + QStringLiteral(" | ")));
    // Two separators make three parts, the first being the Qt version in use.
    EXPECT_EQ(description.count(QStringLiteral(" | ")), 2);
    EXPECT_FALSE(device.preferredLanguages().isEmpty());
    // The pairs sit on the edges of the classes: 280 still gives 320 while 279 drops to 240, and
    // 200 still gives 240. Below 200 the figure comes back unchanged, as 199 and 96 show.
    const QList<QPair<int, int>> classes{{480, 320}, {280, 320}, {279, 240}, {200, 240}, {199, 199}, {96, 96}};
    for (const auto& [dpi, cls] : classes)
        EXPECT_EQ(DesktopDeviceInfo::densityClassFor(dpi), cls) << dpi;
}

TEST_F(DesktopServicesTest, AnalyticsAndTracesAreJournalledOneLineEach)
{
    m_runtime->analytics().logEvent(IAnalytics::SelectContent, {{IAnalytics::ParamItemId, "receiver"}});
    m_runtime->analytics().setCurrentScreen(QStringLiteral("SetupLicenses"));
    auto& performance = m_runtime->performance();
    const TraceId trace = performance.newTrace(QStringLiteral("login"));
    performance.start(trace);
    EXPECT_TRUE(performance.isRunning(trace));
    // The amount added while the trace runs appears in the journal under the metric's own name, as
    // a number in params.
    performance.incrementMetric(trace, QStringLiteral("retries"), 2);
    performance.stop(trace);
    EXPECT_FALSE(performance.isRunning(trace));

    QFile journal(m_home.path() + QStringLiteral("/tavrix/analytics.jsonl"));
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    // Trimmed first, because a newline after the last entry would otherwise count as a fourth,
    // empty line.
    const QList<QByteArray> lines = journal.readAll().trimmed().split('\n');
    // One line for the event, one for the screen and one for the whole trace. The trace comes
    // last, so it is lines[2] below.
    ASSERT_EQ(lines.size(), 3);
    const QJsonObject event = QJsonDocument::fromJson(lines[0]).object();
    EXPECT_EQ(event.value("kind").toString(), QStringLiteral("event"));
    EXPECT_EQ(event.value("name").toString(), QStringLiteral("select_content"));
    EXPECT_EQ(event.value("params").toObject().value("item_id").toString(), QStringLiteral("receiver"));
    EXPECT_FALSE(event.value("time").toString().isEmpty());
    const QJsonObject traced = QJsonDocument::fromJson(lines[2]).object();
    EXPECT_EQ(traced.value("kind").toString(), QStringLiteral("trace"));
    EXPECT_EQ(traced.value("params").toObject().value("retries").toInt(), 2);
}

TEST_F(DesktopServicesTest, TheGallerySavesPlainNamesOnlyAndAnswersLater)
{
    QTemporaryDir pictures;
    // The Tavrix folder does not exist yet; the test leaves making it to the gallery.
    DesktopGallery gallery(m_runtime->scheduler(), pictures.path() + QStringLiteral("/Tavrix"));
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QStringList log;
    // The callbacks run after this lambda has returned, so they hold their own copy of the name.
    // The log outlives them and is taken by reference.
    auto save = [&](const QString& name, const QImage& picture) {
        gallery.savePng(picture, name, [&log, name] { log << "saved " + name; },
                        [&log, name](const QString&) { log << "refused " + name; });
    };
    save(QStringLiteral("snapshot_1.png"), image);
    save(QStringLiteral("../escape.png"), image);
    save(QStringLiteral("empty.png"), QImage());
    // Refusals also wait for the event loop, so a caller never gets its answer from inside
    // savePng.
    EXPECT_TRUE(log.isEmpty());
    runUntil([&] { return log.size() == 3; });
    EXPECT_EQ(log, (QStringList{"saved snapshot_1.png", "refused ../escape.png", "refused empty.png"}));
    const QImage saved(pictures.path() + QStringLiteral("/Tavrix/snapshot_1.png"));
    EXPECT_EQ(saved.size(), QSize(4, 3));
    EXPECT_FALSE(QFile::exists(pictures.path() + QStringLiteral("/escape.png")));
}

TEST_F(DesktopServicesTest, AGalleryNameAlreadyTakenGetsACounter)
{
    QTemporaryDir pictures;
    DesktopGallery gallery(m_runtime->scheduler(), pictures.path() + QStringLiteral("/Tavrix"));
    int answers = 0;
    // All five saves are asked for before the event loop runs. The colours tell afterwards which
    // picture went to which file.
    const QList<QPair<QString, QColor>> saves{{"t.png", Qt::red}, {"t.png", Qt::green}, {"t.png", Qt::blue},
                                              {"plain", Qt::yellow}, {"plain", Qt::cyan}};
    for (const auto& [name, colour] : saves) {
        QImage image(2, 2, QImage::Format_RGB32);
        image.fill(colour);
        // A refusal is not counted, so a failed save lets runUntil use up its time and the checks
        // on the files then fail.
        gallery.savePng(image, name, [&answers] { ++answers; }, [](const QString&) {});
    }
    runUntil([&] { return answers == saves.size(); });
    const QString dir = pictures.path() + QStringLiteral("/Tavrix/");
    // The counter goes before the suffix, so the second t.png becomes t-1.png and the third
    // t-2.png. A name without a suffix gets it at the end.
    const QList<QPair<QString, QColor>> expected{{"t.png", Qt::red}, {"t-1.png", Qt::green}, {"t-2.png", Qt::blue},
                                                 {"plain", Qt::yellow}, {"plain-1", Qt::cyan}};
    for (const auto& [name, colour] : expected) {
        SCOPED_TRACE(name.toStdString());
        // The format is given because "plain" has no suffix to tell it.
        const QImage kept(dir + name, "PNG");
        ASSERT_FALSE(kept.isNull());
        EXPECT_EQ(kept.pixelColor(0, 0), QColor(colour));
    }
}

TEST_F(DesktopServicesTest, StandInServicesAnswerAsADeviceWithoutThem)
{
    EXPECT_FALSE(m_runtime->push().isSupported());
    EXPECT_FALSE(m_runtime->push().setup({}));
    EXPECT_FALSE(m_runtime->biometrics().isSupported());

    auto& permissions = m_runtime->permissions();
    permissions.select(QStringLiteral("android.permission.CAMERA"));
    EXPECT_EQ(permissions.status(), PermissionStatus::Granted);
    QStringList answers;
    permissions.statusChanged.connect([&](const QString& s) { answers << s; });
    permissions.request();
    // The status is already Granted, yet the answer to a request still arrives through the signal
    // on a later turn of the loop.
    EXPECT_TRUE(answers.isEmpty());
    runUntil([&] { return !answers.isEmpty(); });
    // Comparing the whole list also rules out a second answer within the wait.
    EXPECT_EQ(answers, QStringList{QStringLiteral("authorised")});
}

} // namespace
