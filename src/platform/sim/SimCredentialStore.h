#pragma once
#include "platform/ICredentialStore.h"
#include <QMap>

namespace platform {

// Protected storage in memory. With protection unavailable, values live for the run only: a
// reopen() (a restart) loses them.
class SimCredentialStore : public ICredentialStore {
public:
    bool isProtected() const override { return m_protected; }
    std::optional<QString> read(const QString& entry) const override;
    bool write(const QString& entry, const QString& secret) override;
    void remove(const QString& entry) override { m_entries.remove(entry); }

    // Whether protected storage answers (true at first).
    void setProtected(bool on) { m_protected = on; }
    // The next `count` writes fail and change nothing.
    void failWrites(int count = 1) { m_failWrites = count; }
    // The entries held now.
    QStringList entries() const { return m_entries.keys(); }
    // A restart: protected entries stay, run-only ones are gone.
    void reopen();

private:
    QMap<QString, QString> m_entries;
    QMap<QString, bool> m_runOnly; // written while unprotected
    bool m_protected = true;
    int m_failWrites = 0;
};

} // namespace platform
