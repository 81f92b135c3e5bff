// The protected password store: the desktop keyring when one answers, else memory for the run.
#include "platform/desktop/DesktopCredentialStore.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

using platform::DesktopCredentialStore;

namespace {

const QString kService = QStringLiteral("tavrix-test");

class DesktopCredentialStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Anything written in the clear would land under these.
        m_saved[0] = qgetenv("XDG_DATA_HOME");
        m_saved[1] = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_DATA_HOME", (m_home.path() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + "/config").toUtf8());
    }
    void TearDown() override
    {
        const char* names[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME"};
        for (int i = 0; i < 2; ++i) {
            if (m_saved[i].isNull())
                qunsetenv(names[i]);
            else
                qputenv(names[i], m_saved[i]);
        }
    }
    bool onDisk(const QString& secret) const
    {
        QDirIterator it(m_home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(secret.toUtf8()))
                return true;
        }
        return false;
    }

    QTemporaryDir m_home;
    QByteArray m_saved[2];
    const QString m_secret = QStringLiteral("pw-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
};

// Set in the copy of this test that runs inside a session of its own with an unlocked keyring.
const char* const kInKeyringSession = "TAVRIX_TEST_IN_KEYRING_SESSION";

// Runs this one test again in a fresh D-Bus session whose keyring daemon is unlocked, so that
// the keyring path is exercised on a machine (such as CI's) that has no desktop session.
void runInKeyringSession(const QString& home)
{
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon")).isEmpty()) {
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << "dbus-run-session or gnome-keyring-daemon is missing";
        GTEST_SKIP() << "no keyring answers here, and none can be started";
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kInKeyringSession), QStringLiteral("1"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/keyring-data"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    child.start(QStringLiteral("dbus-run-session"),
                {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                 QStringLiteral("printf unlock | gnome-keyring-daemon --unlock --components=secrets >/dev/null "
                                "&& exec \"$0\" \"$@\""),
                 self, QStringLiteral("--gtest_filter=DesktopCredentialStoreTest.TheKeyringKeepsASecretForTheNextRun")});
    ASSERT_TRUE(child.waitForFinished(60000)) << "the keyring session did not end";
    const QString output = QString::fromUtf8(child.readAll());
    // The daemon leaves once its session has gone; let it take its control folder along.
    QDeadlineTimer gone(3000);
    while (!gone.hasExpired()
           && !QDir(home + QStringLiteral("/.cache")).entryList({QStringLiteral("keyring-*")}, QDir::Dirs).isEmpty())
        QThread::msleep(20);
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

TEST_F(DesktopCredentialStoreTest, TheKeyringKeepsASecretForTheNextRun)
{
    DesktopCredentialStore store(kService);
    if (!store.isProtected()) {
        ASSERT_FALSE(qEnvironmentVariableIsSet(kInKeyringSession)) << "the unlocked keyring did not answer";
        return runInKeyringSession(m_home.path());
    }
    // The keyring answers later; meanwhile no event of the application may be handled inside
    // the call that waits for it.
    int handled = 0;
    QTimer::singleShot(0, [&] { ++handled; });
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { ++handled; }, Qt::QueuedConnection);
    ASSERT_TRUE(store.write(QStringLiteral("UserPass"), m_secret));
    {
        DesktopCredentialStore nextRun(kService);
        EXPECT_EQ(nextRun.read(QStringLiteral("UserPass")), m_secret);
        EXPECT_FALSE(nextRun.read(QStringLiteral("neverWritten")).has_value());
    }
    EXPECT_EQ(handled, 0) << "an event ran inside a keyring call";
    QCoreApplication::processEvents();
    EXPECT_EQ(handled, 2);
    store.remove(QStringLiteral("UserPass"));
    EXPECT_FALSE(store.read(QStringLiteral("UserPass")).has_value());
    EXPECT_FALSE(DesktopCredentialStore(kService).read(QStringLiteral("UserPass")).has_value());
    EXPECT_FALSE(onDisk(m_secret));
}

TEST_F(DesktopCredentialStoreTest, WithoutAKeyringASecretStaysInMemoryForTheRunOnly)
{
    // MemoryOnly always; the keyring backend too where no keyring answers here.
    for (auto backend : {DesktopCredentialStore::Backend::MemoryOnly, DesktopCredentialStore::Backend::Keyring}) {
        DesktopCredentialStore store(kService, backend, 1000);
        if (store.isProtected())
            continue;
        SCOPED_TRACE(backend == DesktopCredentialStore::Backend::Keyring ? "keyring unanswered" : "memory only");
        EXPECT_FALSE(store.read(QStringLiteral("UserPass")).has_value());
        EXPECT_TRUE(store.write(QStringLiteral("UserPass"), m_secret));
        EXPECT_EQ(store.read(QStringLiteral("UserPass")), m_secret);
        EXPECT_FALSE(DesktopCredentialStore(kService, backend, 1000).read(QStringLiteral("UserPass")).has_value());
        EXPECT_FALSE(onDisk(m_secret));
        store.remove(QStringLiteral("UserPass"));
        EXPECT_FALSE(store.read(QStringLiteral("UserPass")).has_value());
    }
}

} // namespace
