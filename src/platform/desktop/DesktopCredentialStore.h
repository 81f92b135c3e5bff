#pragma once
#include "platform/ICredentialStore.h"
#include <QHash>

namespace platform {

// The secrets in the desktop's keyring (Secret Service or KWallet through QtKeychain), under
// one service name. The keyring's jobs are asynchronous; each runs on the process's one keyring
// thread while the caller waits, within a short time-out, so that no event of the application is
// handled inside a read or a write. When no keyring answers, the store falls back to memory for
// the rest of the run and says so through isProtected(); it never writes a secret to disk itself.
class DesktopCredentialStore : public ICredentialStore {
public:
    enum class Backend { Keyring, MemoryOnly };

    explicit DesktopCredentialStore(QString service = QStringLiteral("tavrix"), Backend backend = Backend::Keyring,
                                    int timeoutMs = 3000);

    bool isProtected() const override;
    std::optional<QString> read(const QString& entry) const override;
    bool write(const QString& entry, const QString& secret) override;
    void remove(const QString& entry) override;

private:
    enum class State { Unknown, Keyring, Memory };
    enum class Outcome { Done, NotFound, Failed };

    enum class Job { Read, Write, Remove };

    void probe() const;
    Outcome runKeyring(Job kind, const QString& entry, const QString& secret, QString* read) const;

    QString m_service;
    int m_timeoutMs;
    mutable State m_state;
    mutable QHash<QString, QString> m_memory;
};

} // namespace platform
