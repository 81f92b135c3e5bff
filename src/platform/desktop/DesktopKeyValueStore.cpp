#include "DesktopKeyValueStore.h"
#include "DesktopPrivateStorage.h"
#include <QJsonDocument>
#include <cmath>
#include <limits>

namespace platform {
namespace {
const QString kNumber = QStringLiteral("number");
}

DesktopKeyValueStore::DesktopKeyValueStore(DesktopPrivateStorage& storage, QString fileName)
    : m_storage(storage)
    , m_fileName(std::move(fileName))
{
    const auto bytes = m_storage.read(m_fileName);
    if (!bytes)
        return;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(*bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return; // a damaged file reads as an empty store; the next flush replaces it
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (auto value = decode(it.value()))
            m_values.insert(it.key(), *value);
}

std::optional<StoreValue> DesktopKeyValueStore::decode(const QJsonValue& json)
{
    switch (json.type()) {
    case QJsonValue::Null: return StoreValue::null();
    case QJsonValue::Bool: return StoreValue(json.toBool());
    case QJsonValue::Double: return StoreValue(json.toDouble());
    case QJsonValue::String: return StoreValue(json.toString());
    case QJsonValue::Object: {
        const QJsonObject o = json.toObject();
        if (o.size() != 1 || !o.value(kNumber).isString())
            return std::nullopt;
        const QString special = o.value(kNumber).toString();
        if (special == QLatin1String("NaN"))
            return StoreValue(std::numeric_limits<double>::quiet_NaN());
        if (special == QLatin1String("Infinity"))
            return StoreValue(std::numeric_limits<double>::infinity());
        if (special == QLatin1String("-Infinity"))
            return StoreValue(-std::numeric_limits<double>::infinity());
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

QJsonValue DesktopKeyValueStore::encode(const StoreValue& value)
{
    switch (value.type()) {
    case StoreValue::Type::Null: return QJsonValue(QJsonValue::Null);
    case StoreValue::Type::Bool: return QJsonValue(value.toBool());
    case StoreValue::Type::Number: {
        const double d = value.toNumber();
        if (std::isnan(d))
            return QJsonObject{{kNumber, QStringLiteral("NaN")}};
        if (std::isinf(d))
            return QJsonObject{{kNumber, d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity")}};
        return QJsonValue(d);
    }
    case StoreValue::Type::Text: return QJsonValue(value.toText());
    }
    return QJsonValue(QJsonValue::Null);
}

std::optional<StoreValue> DesktopKeyValueStore::get(const QString& key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

void DesktopKeyValueStore::set(const QString& key, const StoreValue& value)
{
    m_values.insert(key, value);
    m_dirty = true;
}

void DesktopKeyValueStore::remove(const QString& key)
{
    if (m_values.remove(key))
        m_dirty = true;
}

bool DesktopKeyValueStore::flush()
{
    if (!m_dirty)
        return true;
    QJsonObject object;
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it)
        object.insert(it.key(), encode(it.value()));
    if (!m_storage.write(m_fileName, QJsonDocument(object).toJson(QJsonDocument::Indented)))
        return false; // still dirty: the next flush tries again
    m_dirty = false;
    return true;
}

} // namespace platform
