/*
 * Keeps secrets in one map and marks in a second which of them a restart loses.
 */
#include "SimCredentialStore.h"

namespace platform {

std::optional<QString> SimCredentialStore::read(const QString& entry) const
{
    auto it = m_entries.constFind(entry);
    if (it == m_entries.constEnd())
        return std::nullopt;
    return *it;
}

bool SimCredentialStore::write(const QString& entry, const QString& secret)
{
    // A scripted failure returns before either map is touched.
    if (m_failWrites > 0) {
        --m_failWrites;
        return false;
    }
    m_entries.insert(entry, secret);
    // Each write renews the mark, so rewriting an entry under protection makes it survive
    // reopen().
    m_runOnly.insert(entry, !m_protected);
    return true;
}

void SimCredentialStore::reopen()
{
    for (auto it = m_runOnly.cbegin(); it != m_runOnly.cend(); ++it)
        if (it.value())
            m_entries.remove(it.key());
    m_runOnly.clear();
}

} // namespace platform
