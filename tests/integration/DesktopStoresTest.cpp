// The desktop key-value stores against real files in a temporary $XDG_DATA_HOME.
#include "StderrCapture.h"
#include "platform/desktop/DesktopRuntime.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cmath>
#include <limits>
#include <memory>

using platform::DesktopRuntime;
using platform::StoreValue;

namespace {

// Checks the key-value stores through the files they leave on disk. Values set in a store stay in
// memory until flush writes them, and reopen replaces the runtime so that the next read has to
// come from the file. Tests put their own bytes in the file to stand for damage or foreign values,
// or lock paths to make a write fail. TearDown undoes the locks and the environment variable,
// which outlive a failed assertion.
class DesktopStoresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_previous = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", m_home.path().toUtf8());
        reopen();
    }
    void TearDown() override
    {
        // The runtime goes first, while the folder and the variable it was made with are still in
        // place.
        m_runtime.reset();
        // A path left locked could keep the temporary folder from being removed.
        for (const QString& path : m_locked)
            setLocked(path, false);
        if (m_previous.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_previous);
    }

    // A fresh runtime on the same folder, as the next run of the application would be.
    void reopen()
    {
        // Reset before the new one is made, so two runtimes never hold the same folder at once and
        // the new one reads what the old one left.
        m_runtime.reset();
        m_runtime = std::make_unique<DesktopRuntime>(DesktopRuntime::Options{24, {}, false});
    }
    // Looked up anew at each call, because a reference kept across reopen would point into the
    // destroyed runtime.
    platform::IKeyValueStore& store() { return m_runtime->stores().open(QStringLiteral("qmbo")); }
    QString dir() const { return m_home.path() + QStringLiteral("/tavrix"); }
    QString file() const { return dir() + QStringLiteral("/qmbo.json"); }

    void writeFile(const QByteArray& bytes)
    {
        // The folder may be missing, either because no store has written yet or because the test
        // has removed it.
        QDir().mkpath(dir());
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray readFile() const
    {
        QFile f(file());
        // A file that cannot be opened reads as empty bytes, the same as an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Makes a path unwritable. Root ignores permission bits, so there the immutable attribute
    // stands in; false when neither works here.
    bool lock(const QString& path)
    {
        if (!setLocked(path, true))
            return false;
        // Noted only after the lock has taken hold, for TearDown to undo if the test stops early.
        m_locked << path;
        return true;
    }
    static bool setLocked(const QString& path, bool on)
    {
        if (geteuid() == 0)
            return QProcess::execute(QStringLiteral("chattr"), {on ? QStringLiteral("+i") : QStringLiteral("-i"), path}) == 0;
        // A folder keeps its execute bit, without which the files inside could not be reached even
        // for reading. Taking away just the write bit stops files from being made or renamed in
        // it.
        const bool isDir = QFileInfo(path).isDir();
        QFile::Permissions p = QFile::ReadOwner | (isDir ? QFile::ExeOwner : QFile::Permissions());
        if (!on)
            p |= QFile::WriteOwner;
        return QFile::setPermissions(path, p);
    }

    QTemporaryDir m_home;
    QByteArray m_previous;
    QStringList m_locked;
    std::unique_ptr<DesktopRuntime> m_runtime;
};

TEST_F(DesktopStoresTest, EveryTypeSurvivesAReopenWithNullKeptApartFromAbsent)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Includes the numbers JSON has no form for, and the text "NaN", which must come back as text
    // and not as the number.
    const QList<QPair<QString, StoreValue>> values{
        {"true", StoreValue(true)},           {"false", StoreValue(false)},
        {"zero", StoreValue(0)},              {"negative", StoreValue(-1.5)},
        {"tenth", StoreValue(0.1)},           {"huge", StoreValue(1e300)},
        {"nan", StoreValue(nan)},             {"inf", StoreValue(inf)},
        {"-inf", StoreValue(-inf)},           {"empty", StoreValue("")},
        {"text", StoreValue("Grüße, 猫 \"1\"")}, {"null", StoreValue::null()},
        {"number-like text", StoreValue("NaN")},
    };
    for (const auto& [key, value] : values)
        store().set(key, value);
    store().set(QStringLiteral("removed"), StoreValue("x"));
    store().remove(QStringLiteral("removed"));
    ASSERT_TRUE(store().flush());

    reopen();
    for (const auto& [key, value] : values) {
        const auto read = store().get(key);
        ASSERT_TRUE(read.has_value()) << key.toStdString();
        // The type is compared as well, so that false, zero, the empty text and null cannot stand
        // in for each other.
        EXPECT_EQ(read->type(), value.type()) << key.toStdString();
        // This also holds for the nan entry, so equality of stored values takes NaN as equal to
        // NaN, unlike a comparison of doubles.
        EXPECT_TRUE(*read == value) << key.toStdString();
    }
    EXPECT_TRUE(std::isnan(store().get("nan")->toNumber()));
    // A stored null is a value that is null; a removed key or one never set gives no value.
    EXPECT_TRUE(store().get("null")->isNull());
    EXPECT_FALSE(store().get("removed").has_value());
    EXPECT_FALSE(store().get("never set").has_value());
}

TEST_F(DesktopStoresTest, WritesWaitForFlushAndStoresAreApart)
{
    store().set(QStringLiteral("a"), StoreValue(1));
    // Same key in another store. It is never flushed, so its value must be gone after the reopen,
    // although the first store was written.
    m_runtime->stores().open(QStringLiteral("remindupdate")).set(QStringLiteral("a"), StoreValue(2));
    // Opening a name twice gives the same object, so all users of a store see the same unflushed
    // values.
    EXPECT_EQ(&store(), &m_runtime->stores().open(QStringLiteral("qmbo")));
    EXPECT_FALSE(QFile::exists(file()));
    ASSERT_TRUE(store().flush());

    reopen();
    EXPECT_EQ(store().get("a")->toNumber(), 1);
    EXPECT_FALSE(m_runtime->stores().open(QStringLiteral("remindupdate")).get("a").has_value());
}

// Each write replaces the file by a new one, so its inode tells whether a flush wrote.
TEST_F(DesktopStoresTest, AValueSetAgainUnchangedLeavesTheFileAsItIs)
{
    auto inode = [this] {
        struct stat st {};
        // Zero stands for a file that cannot be examined; the check on written below keeps that
        // from passing as an inode.
        return ::stat(QFile::encodeName(file()).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    store().set(QStringLiteral("remindUpdate"), StoreValue(true));
    ASSERT_TRUE(store().flush());
    const ino_t written = inode();
    ASSERT_NE(written, ino_t(0));

    // The comparison has to work against the value read from disk, not just against one set in the
    // same run.
    reopen();
    store().set(QStringLiteral("remindUpdate"), StoreValue(true));
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(inode(), written) << "the same value was written again";

    // Of another type, or another value, is a change.
    for (const StoreValue& changed : {StoreValue(1), StoreValue(false), StoreValue::null()}) {
        // Each value is compared with the one stored in the round before: true becomes 1, then
        // false, then null. The step from true to 1 shows that a change of type alone causes a
        // write.
        const ino_t before = inode();
        store().set(QStringLiteral("remindUpdate"), changed);
        ASSERT_TRUE(store().flush());
        EXPECT_NE(inode(), before);
        reopen();
        EXPECT_EQ(store().get("remindUpdate"), std::optional<StoreValue>(changed));
    }
}

TEST_F(DesktopStoresTest, ReadsComeFromMemoryAfterTheFirstOpen)
{
    writeFile(R"({"user": "ann"})");
    reopen();
    EXPECT_EQ(store().get("user")->toText(), QStringLiteral("ann"));
    // Changed behind the store's back, while the runtime lives on; neither this nor removing the
    // file may alter what it returns.
    writeFile(R"({"user": "bob"})");
    EXPECT_EQ(store().get("user")->toText(), QStringLiteral("ann"));
    QFile::remove(file());
    EXPECT_EQ(store().get("user")->toText(), QStringLiteral("ann"));
}

TEST_F(DesktopStoresTest, ADamagedFileIsKeptAsideAndItsReadableValuesSurviveTheNextWrite)
{
    struct Case {
        const char* what;
        QByteArray content;
        QStringList kept;
    };
    // Values that are complete before the cut are kept and the unfinished one is dropped. The text
    // "a, b" is cut after a comma that lies inside quotes, so that comma must not be taken for the
    // end of a value: username survives and GEOIP does not. The deep nesting must fail as
    // unreadable and not exhaust the stack.
    const QList<Case> cases{
        {"cut off inside the last value", R"({"username": "ann", "selDetectionSound": 3, "termsAccepted": tr)",
         {"username", "selDetectionSound"}},
        {"cut off after a whole value", R"({"username": "ann", "selDetectionSound": 3)",
         {"username", "selDetectionSound"}},
        {"cut off inside a text with a comma", R"({"username": "ann", "GEOIP": "a, b)", {"username"}},
        {"empty", "", {}},
        {"not json at all", "not json at all", {}},
        {"not an object", "[1, 2, 3]", {}},
        {"binary", QByteArray("\x00\xff\xfe{\x01", 5), {}},
        {"deeply nested", QByteArray(100000, '['), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case with no copy from the previous one, since exactly one is expected
        // below.
        QDir(dir()).removeRecursively();
        writeFile(c.content);
        // The capture covers the first open of the store, where the damage is found and reported.
        const QByteArray said = stderrOf([this] {
            reopen();
            store();
        });
        EXPECT_TRUE(said.contains("qmbo.json could not be read")) << said.toStdString();
        // One report for one damaged file, however many steps the reading takes.
        EXPECT_EQ(said.count("could not be read"), 1);
        EXPECT_FALSE(said.contains("ann")) << "the values are no business of the log";
        for (const QString& key : c.kept)
            EXPECT_TRUE(store().get(key).has_value()) << key.toStdString();

        store().set(QStringLiteral("firstInstall"), StoreValue(true));
        ASSERT_TRUE(store().flush());
        // The second reopen reads the rewritten file, which must hold the rescued values next to
        // the new one.
        reopen();
        EXPECT_EQ(store().get("firstInstall")->toBool(), true);
        for (const QString& key : c.kept)
            EXPECT_TRUE(store().get(key).has_value()) << key.toStdString();
        if (c.kept.contains("username"))
            EXPECT_EQ(store().get("username")->toText(), "ann");

        const QStringList aside = QDir(dir()).entryList({QStringLiteral("qmbo.json.damaged-*")}, QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        // The name ends in a UTC time to the second: eight digits, T, six digits, Z.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^qmbo\\.json\\.damaged-\\d{8}T\\d{6}Z$")).match(aside.first()).hasMatch())
            << aside.first().toStdString();
        QFile kept(dir() + QLatin1Char('/') + aside.first());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        // The copy keeps the damaged bytes exactly, including what could not be rescued.
        EXPECT_EQ(kept.readAll(), c.content);
    }
}

TEST_F(DesktopStoresTest, ValuesOfAnotherTypeReadAsAbsent)
{
    // An object whose sole member is number, with the text NaN, stands for that number. Another
    // text in it, or a further member beside it, makes the entry unreadable. The readable entries
    // in the same file are not affected.
    writeFile(R"({"good": "x", "list": ["1"], "object": {"a": 1}, "badnumber": {"number": "many"},
                  "nested": {"number": "NaN", "more": 1}, "nan": {"number": "NaN"}})");
    reopen();
    EXPECT_EQ(store().get("good")->toText(), QStringLiteral("x"));
    for (const char* key : {"list", "object", "badnumber", "nested"})
        EXPECT_FALSE(store().get(key).has_value()) << key;
    EXPECT_TRUE(std::isnan(store().get("nan")->toNumber()));
}

TEST_F(DesktopStoresTest, AFailedWriteLeavesThePreviousFileWhole)
{
    store().set(QStringLiteral("user"), StoreValue("ann"));
    ASSERT_TRUE(store().flush());
    // Taken once for both rounds, so each round has to end with the file as it is here.
    const QByteArray before = readFile();

    // A locked folder stops the new file from being made. A file with its write bit off could
    // still be replaced through the folder, so the store has to honour that bit itself.
    for (const QString& target : {dir(), file()}) {
        SCOPED_TRACE(target.toStdString());
        if (!lock(target))
            GTEST_SKIP() << "cannot make the folder unwritable here";
        store().set(QStringLiteral("user"), StoreValue("bob"));
        EXPECT_FALSE(store().flush());
        EXPECT_EQ(readFile(), before);
        // No half-written temporary file may stay behind either.
        EXPECT_EQ(QDir(dir()).entryList(QDir::Files), QStringList{QStringLiteral("qmbo.json")});

        // Once writable again, the write that failed is still pending and goes out.
        setLocked(target, false);
        // Already unlocked, so TearDown need not do it again.
        m_locked.removeAll(target);
        // No set comes before this flush: the failed one must have left the change marked as
        // unwritten.
        ASSERT_TRUE(store().flush());
        reopen();
        EXPECT_EQ(store().get("user")->toText(), QStringLiteral("bob"));
        // Puts the first value back, so that the comparison with before holds in the second round.
        store().set(QStringLiteral("user"), StoreValue("ann"));
        ASSERT_TRUE(store().flush());
    }
}

TEST_F(DesktopStoresTest, AStoreNameCannotLeaveTheFolder)
{
    // The store opens and takes values in memory; the bad name shows when flush refuses to write.
    // The path checked below is where "../escape" would land.
    auto& escaping = m_runtime->stores().open(QStringLiteral("../escape"));
    escaping.set(QStringLiteral("k"), StoreValue(1));
    EXPECT_FALSE(escaping.flush());
    EXPECT_FALSE(QFile::exists(m_home.path() + QStringLiteral("/escape.json")));
}

} // namespace
