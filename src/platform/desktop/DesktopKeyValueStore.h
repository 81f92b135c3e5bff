#pragma once
#include "platform/IKeyValueStores.h"
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>

namespace platform {

class DesktopPrivateStorage;

// One store kept as one JSON object of key to value in a file of the private storage. The file
// is read once when the store opens; writes stay in memory until flush() replaces the file. A file
// that cannot be read is renamed "<file>.damaged-<UTC time>" and said so on stderr, once; the
// values still readable in it are kept and written to a new file.
// JSON has no NaN nor infinities, so those numbers are written as {"number": "NaN"} (or
// "Infinity", "-Infinity"); anything else that is not null, Boolean, number or text reads as absent.
class DesktopKeyValueStore : public IKeyValueStore {
public:
    DesktopKeyValueStore(DesktopPrivateStorage& storage, QString fileName);

    std::optional<StoreValue> get(const QString& key) const override;
    void set(const QString& key, const StoreValue& value) override;
    void remove(const QString& key) override;
    bool flush() override;

    static std::optional<StoreValue> decode(const QJsonValue& json);
    static QJsonValue encode(const StoreValue& value);

    // The members of a damaged object before the damage.
    static QJsonObject readablePart(const QByteArray& bytes);

private:
    void take(const QJsonObject& object);

    DesktopPrivateStorage& m_storage;
    QString m_fileName;
    QHash<QString, StoreValue> m_values;
    bool m_dirty = false;
    bool m_writable = true;
};

} // namespace platform
