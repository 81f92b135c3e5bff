#pragma once
#include "platform/ICredentialStore.h"
#include <QHash>

namespace platform {

// The secrets in the desktop's keyring (Secret Service or KWallet through QtKeychain), under
// one service name. The keyring's jobs are asynchronous; each is run to its end here, within a
// short time-out. When no keyring answers, the store falls back to memory for the rest of the
// run and says so through isProtected(); it never writes a secret to disk itself.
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

    void probe() const;
    Outcome readKeyring(const QString& entry, QString* secret) const;
    Outcome writeKeyring(const QString& entry, const QString& secret) const;
    Outcome removeKeyring(const QString& entry) const;

    QString m_service;
    int m_timeoutMs;
    mutable State m_state;
    mutable QHash<QString, QString> m_memory;
};

} // namespace platform
