// The private data folder on the desktop: the owner's alone, also when an earlier version left it
// open, and its analytics journal bounded.
#include "platform/desktop/AnalyticsJournal.h"
#include "platform/desktop/DesktopRuntime.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

using namespace platform;

namespace {

// The execute bit is what lets the owner enter the folder; without it the files inside could not
// be reached.
constexpr QFile::Permissions kOwnerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions kOwnerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;

QFile::Permissions modeOf(const QString& path)
{
    // Only the bits that the mode holds; Qt adds the "user" ones that mirror them.
    return QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

// Gives each test an empty data home. The runtime is not created in SetUp: a test first lays out
// the files it wants found, then calls start().
class DesktopDataFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", m_home.path().toUtf8());
        m_oldMask = umask(022); // the usual one, under which files come out readable by all
    }
    void TearDown() override
    {
        // The runtime goes while the variable still points at the temporary folder, so nothing it
        // does on its way out can land in the real one.
        m_runtime.reset();
        // The mask belongs to the whole process, so later tests would inherit it.
        umask(m_oldMask);
        // A null array means the variable was not set, which is not the same as set to nothing, so
        // it is removed.
        if (m_previous.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_previous);
    }
    void start() { m_runtime = std::make_unique<DesktopRuntime>(DesktopRuntime::Options{24, {}, false}); }
    QString dir() const { return m_home.path() + QStringLiteral("/tavrix"); }
    QString path(const char* name) const { return dir() + QLatin1Char('/') + QLatin1String(name); }
    // An ASSERT in a helper leaves only the helper; the failure is recorded but the calling test
    // runs on.
    void writeFile(const char* name, const QByteArray& bytes) const
    {
        QDir().mkpath(dir());
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // A file that cannot be opened reads as empty, so a missing file fails a content check without
    // a message of its own.
    QByteArray readFile(const char* name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_home;
    QByteArray m_previous;
    mode_t m_oldMask = 022;
    std::unique_ptr<DesktopRuntime> m_runtime;
};

TEST_F(DesktopDataFolderTest, AFolderLeftOpenIsTightenedAtStart)
{
    writeFile("qmbo.json", R"({"username": "ann"})");
    writeFile("analytics.jsonl", "{}\n");
    writeFile("me.ws", "snd");
    // The loose modes, 0755 here and 0644 for the files, are set outright, so the starting point
    // does not depend on the mask.
    QFile::setPermissions(dir(), kOwnerOnlyFolder | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    for (const char* name : {"qmbo.json", "analytics.jsonl", "me.ws"})
        QFile::setPermissions(path(name), kOwnerOnlyFile | QFile::ReadGroup | QFile::ReadOther);

    start();
    EXPECT_EQ(modeOf(dir()), kOwnerOnlyFolder);
    for (const char* name : {"qmbo.json", "analytics.jsonl", "me.ws"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(modeOf(path(name)), kOwnerOnlyFile);
    }
    // Tightening must leave the contents readable: the value written before the start is still
    // there.
    EXPECT_EQ(m_runtime->stores().open(QStringLiteral("qmbo")).get(QStringLiteral("username"))->toText(), "ann");
}

TEST_F(DesktopDataFolderTest, EverythingWrittenThereIsTheOwnersAlone)
{
    // Nothing is prepared here, so the runtime makes the folder and files itself. Under the mask
    // 022 they would be open to others unless the modes are set on purpose.
    start();
    auto& store = m_runtime->stores().open(QStringLiteral("qmbo"));
    store.set(QStringLiteral("username"), StoreValue("ann"));
    ASSERT_TRUE(store.flush());
    ASSERT_TRUE(m_runtime->privateStorage().write(QStringLiteral("me.ws"), "snd"));
    m_runtime->analytics().logEvent(QStringLiteral("select_content"), {});
    ASSERT_TRUE(m_runtime->device().vendorDeviceId().has_value());

    EXPECT_EQ(modeOf(dir()), kOwnerOnlyFolder);
    const QStringList files = QDir(dir()).entryList(QDir::Files);
    // Without this an empty folder would pass, since the loop below would check nothing.
    EXPECT_GE(files.size(), 3);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(modeOf(dir() + QLatin1Char('/') + name), kOwnerOnlyFile);
    }
}

TEST_F(DesktopDataFolderTest, TheJournalKeepsOneOldCopyPastAMebibyte)
{
    // Leaves 40 bytes of room, less than one event takes, so the next event must start a new
    // journal.
    const QByteArray nearlyFull(AnalyticsJournal::kMaxBytes - 40, 'a');
    writeFile("analytics.jsonl", nearlyFull);
    start();
    m_runtime->analytics().logEvent(QStringLiteral("first_after"), {});

    // The full journal is moved aside byte for byte, and the new one holds just the one event.
    EXPECT_EQ(readFile("analytics.jsonl.1"), nearlyFull);
    const QByteArray current = readFile("analytics.jsonl");
    EXPECT_TRUE(current.contains("first_after"));
    EXPECT_EQ(current.count('\n'), 1);

    // A station reconnecting for hours: the folder never holds much more than two journals.
    for (int i = 0; i < 20000; ++i) {
        m_runtime->analytics().logEvent(QStringLiteral("reconnect"), {{QStringLiteral("item_id"), QString::number(i)}});
        // Checked after each event, so the limit has to hold at every step and not only at the
        // end.
        ASSERT_LE(QFileInfo(path("analytics.jsonl")).size(), AnalyticsJournal::kMaxBytes);
    }
    EXPECT_LE(QFileInfo(path("analytics.jsonl.1")).size(), AnalyticsJournal::kMaxBytes);
    // The 20000 events fill the journal at least once more, so the copy of 'a' bytes must have
    // been replaced.
    EXPECT_FALSE(readFile("analytics.jsonl.1").contains("aaaa")) << "the copy before the last was kept";
    EXPECT_TRUE(readFile("analytics.jsonl").contains("\"19999\""));
    // Just the journal and its one old copy; older copies do not pile up under further names.
    EXPECT_EQ(QDir(dir()).entryList({QStringLiteral("analytics*")}, QDir::Files).size(), 2);
}

} // namespace
