/*
 * Keeps a live map for reads and writes and a durable one for what survives a restart.
 */
#include "SimKeyValueStore.h"

namespace platform {

std::optional<StoreValue> SimKeyValueStore::get(const QString& key) const
{
    auto it = m_live.constFind(key);
    if (it == m_live.constEnd())
        return std::nullopt;
    return *it;
}

void SimKeyValueStore::set(const QString& key, const StoreValue& value) { m_live.insert(key, value); }

void SimKeyValueStore::remove(const QString& key) { m_live.remove(key); }

bool SimKeyValueStore::flush()
{
    // Counted before the failure check: after failFlushes(2), three flushes count 3, and only the
    // third reaches the durable map.
    ++m_flushes;
    if (m_failFlushes > 0) {
        --m_failFlushes;
        return false;
    }
    // Copies the whole map, so removed keys leave the durable content too.
    m_durable = m_live;
    return true;
}

void SimKeyValueStore::seed(const QString& key, const StoreValue& value)
{
    // Writes both maps directly, so other unflushed changes stay unflushed and no flush is
    // counted.
    m_live.insert(key, value);
    m_durable.insert(key, value);
}

std::optional<StoreValue> SimKeyValueStore::durable(const QString& key) const
{
    auto it = m_durable.constFind(key);
    if (it == m_durable.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace platform
