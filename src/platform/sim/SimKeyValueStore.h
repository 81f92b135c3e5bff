#pragma once
#include "platform/IKeyValueStores.h"
#include <QMap>

namespace platform {

// One named store. What set() and remove() change is what get() reads at once; only flush()
// makes it durable, so a restart (reopen) shows what the last successful flush left.
class SimKeyValueStore : public IKeyValueStore {
public:
    std::optional<StoreValue> get(const QString& key) const override;
    void set(const QString& key, const StoreValue& value) override;
    void remove(const QString& key) override;
    bool flush() override;

    // Puts a value in as an earlier run (or an earlier version) left it: live and durable.
    void seed(const QString& key, const StoreValue& value);
    // What a restart would read for the key.
    std::optional<StoreValue> durable(const QString& key) const;
    // The durable keys.
    QStringList durableKeys() const { return m_durable.keys(); }
    // Successful and failed flushes so far.
    int flushCount() const { return m_flushes; }
    // The next `count` flushes fail: they return false and leave the durable content as it was.
    void failFlushes(int count = 1) { m_failFlushes = count; }
    // Drops what was not flushed, as a restart of the application does.
    void reopen() { m_live = m_durable; }

private:
    QMap<QString, StoreValue> m_live;
    QMap<QString, StoreValue> m_durable;
    int m_flushes = 0;
    int m_failFlushes = 0;
};

} // namespace platform
