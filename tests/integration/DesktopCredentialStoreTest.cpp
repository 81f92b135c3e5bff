// The protected password store: the desktop keyring when one answers, else memory for the run.
#include "platform/desktop/DesktopCredentialStore.h"
#include <QDirIterator>
#include <QFile>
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

TEST_F(DesktopCredentialStoreTest, TheKeyringKeepsASecretForTheNextRun)
{
    DesktopCredentialStore store(kService);
    if (!store.isProtected())
        GTEST_SKIP() << "no keyring answers here";
    ASSERT_TRUE(store.write(QStringLiteral("UserPass"), m_secret));
    {
        DesktopCredentialStore nextRun(kService);
        EXPECT_EQ(nextRun.read(QStringLiteral("UserPass")), m_secret);
        EXPECT_FALSE(nextRun.read(QStringLiteral("neverWritten")).has_value());
    }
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
