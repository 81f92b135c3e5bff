/*
 * Keeps one in-memory store per name, made on first use, and counts only the opens that come
 * through open().
 */
#include "SimKeyValueStores.h"

namespace platform {

IKeyValueStore& SimKeyValueStores::open(const QString& name)
{
    ++m_opens[name];
    return store(name);
}

SimKeyValueStore& SimKeyValueStores::store(const QString& name)
{
    auto& slot = m_stores[name];
    if (!slot)
        slot = std::make_unique<SimKeyValueStore>();
    return *slot;
}

int SimKeyValueStores::openCount(const QString& name) const
{
    auto it = m_opens.find(name);
    return it == m_opens.end() ? 0 : it->second;
}

void SimKeyValueStores::reopen()
{
    // The stores themselves stay, so references handed out earlier remain valid.
    for (auto& [name, s] : m_stores)
        s->reopen();
    m_opens.clear();
}

} // namespace platform
