#include "DesktopKeyValueStore.h"
#include "DesktopPrivateStorage.h"
#include <QDateTime>
#include <QJsonDocument>
#include <cmath>
#include <cstdio>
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
    if (error.error == QJsonParseError::NoError && doc.isObject()) {
        take(doc.object());
        return;
    }
    // A damaged file holds the user's settings: it is never overwritten. It is moved aside for
    // whoever wants to look at it, what can still be read is kept, and the file is written anew.
    take(readablePart(*bytes));
    const QString aside = m_fileName + QStringLiteral(".damaged-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    const bool moved = m_storage.rename(m_fileName, aside);
    std::fprintf(stderr, "tavrix: %s could not be read; %s, %lld readable values kept\n",
                 qPrintable(m_fileName),
                 moved ? qPrintable(QStringLiteral("kept as ") + aside) : "it could not be moved aside",
                 static_cast<long long>(m_values.size()));
    if (!moved) {
        m_writable = false; // rather than replace what could not be kept
        return;
    }
    m_dirty = true;
    flush();
}

void DesktopKeyValueStore::take(const QJsonObject& object)
{
    for (auto it = object.begin(); it != object.end(); ++it)
        if (auto value = decode(it.value()))
            m_values.insert(it.key(), *value);
}

QJsonObject DesktopKeyValueStore::readablePart(const QByteArray& bytes)
{
    // Cut off or damaged somewhere: the members before the damage are whole. They end at a comma
    // of the outer object, so the longest such prefix that closes as an object is what is left.
    // Only the last few cuts are tried, so that a large damaged file costs little.
    QList<qsizetype> cuts;
    int depth = 0;
    bool inText = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (inText) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == ',' && depth == 1) {
            cuts.append(i);
        }
    }
    cuts.append(bytes.size()); // tried first: the whole file may lack just its end
    constexpr int kTries = 16;
    for (qsizetype n = cuts.size() - 1, tried = 0; n >= 0 && tried < kTries; --n, ++tried) {
        const QJsonDocument doc = QJsonDocument::fromJson(bytes.left(cuts.at(n)) + '}');
        if (doc.isObject())
            return doc.object();
    }
    return {};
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
    // The value it already has leaves the file as it is: a write waits for the disk, and some
    // settings are set again at every start.
    if (const auto it = m_values.constFind(key); it != m_values.constEnd() && *it == value)
        return;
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
    if (!m_writable)
        return false;
    QJsonObject object;
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it)
        object.insert(it.key(), encode(it.value()));
    if (!m_storage.write(m_fileName, QJsonDocument(object).toJson(QJsonDocument::Indented)))
        return false; // still dirty: the next flush tries again
    m_dirty = false;
    return true;
}

} // namespace platform
