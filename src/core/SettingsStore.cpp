/*
 * Reads and writes settings in one named key-value store, converting a value stored with another
 * type instead of rejecting it. The typed reads, except isTrue(), go through present() and then
 * one of the three converters; they differ in whether a falsy value counts as stored. The typed
 * setters and remove() change the store and then flush it, and a failed flush is reported on
 * stderr.
 */
#include "SettingsStore.h"
#include "platform/Runtime.h"
#include <cstdio>
#include <limits>

using platform::StoreValue;

namespace {

// An earlier version may have written a key with another type than ours; read it the way a
// dynamically typed reader would rather than as a default.
bool asBool(const StoreValue& v) { return v.isBool() ? v.toBool() : v.truthy(); }

double asNumber(const StoreValue& v)
{
    switch (v.type()) {
    case StoreValue::Type::Number: return v.toNumber();
    case StoreValue::Type::Bool: return v.toBool() ? 1.0 : 0.0;
    case StoreValue::Type::Text: {
        bool ok = false;
        const double d = v.toText().trimmed().toDouble(&ok);
        // NaN keeps a text that is no number apart from a stored 0: " 12 " gives 12, "abc" gives
        // NaN. absentNumber() hands the NaN on, truthyNumber() turns it into nothing.
        return ok ? d : std::numeric_limits<double>::quiet_NaN();
    }
    case StoreValue::Type::Null: break;
    }
    return 0.0;
}

QString asText(const StoreValue& v)
{
    switch (v.type()) {
    case StoreValue::Type::Text: return v.toText();
    case StoreValue::Type::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Seventeen significant digits are enough to read any finite double back unchanged; 5 becomes
    // "5", but 0.1 becomes "0.10000000000000001".
    case StoreValue::Type::Number: return QString::number(v.toNumber(), 'g', 17);
    case StoreValue::Type::Null: break;
    }
    return QString();
}

} // namespace

SettingsStore::SettingsStore(QString name) : m_name(std::move(name)) {}

// Looked up at every use: the stores object belongs to whichever runtime is installed, and
// opening a name again is cheap and gives the same store.
platform::IKeyValueStore& SettingsStore::store() const { return platform::rt().stores().open(m_name); }

std::optional<StoreValue> SettingsStore::value(const QString& key) const { return store().get(key); }

bool SettingsStore::contains(const QString& key) const { return store().get(key).has_value(); }

std::optional<StoreValue> SettingsStore::present(const QString& key) const
{
    auto v = store().get(key);
    // A stored null counts as missing here, whereas contains() and value() still report the key as
    // there.
    if (!v || v->isNull())
        return std::nullopt;
    return v;
}

bool SettingsStore::absentBool(const QString& key, bool fallback) const
{
    const auto v = present(key);
    return v ? asBool(*v) : fallback;
}

double SettingsStore::absentNumber(const QString& key, double fallback) const
{
    const auto v = present(key);
    return v ? asNumber(*v) : fallback;
}

QString SettingsStore::absentText(const QString& key, const QString& fallback) const
{
    const auto v = present(key);
    return v ? asText(*v) : fallback;
}

std::optional<bool> SettingsStore::truthyBool(const QString& key) const
{
    const auto v = present(key);
    // Past this test the result can only be true, so a stored false gives nothing and the caller's
    // fallback applies.
    if (!v || !v->truthy())
        return std::nullopt;
    return asBool(*v);
}

std::optional<double> SettingsStore::truthyNumber(const QString& key) const
{
    const auto v = present(key);
    if (!v || !v->truthy())
        return std::nullopt;
    // A text such as "abc" is truthy yet has no number in it, so the converted value needs a
    // second test.
    const double d = asNumber(*v);
    if (d != d) // a text that is no number
        return std::nullopt;
    return d;
}

std::optional<QString> SettingsStore::truthyText(const QString& key) const
{
    const auto v = present(key);
    if (!v || !v->truthy())
        return std::nullopt;
    return asText(*v);
}

QString SettingsStore::plainText(const QString& key) const
{
    const auto v = present(key);
    return v ? asText(*v) : QString();
}

bool SettingsStore::isTrue(const QString& key) const
{
    // Takes the raw value without conversion: a stored number 1 is not true here, though
    // absentBool() reads it as true.
    const auto v = store().get(key);
    return v && v->isBool() && v->toBool();
}

void SettingsStore::put(const QString& key, const StoreValue& v) { store().set(key, v); }

bool SettingsStore::flush()
{
    // The setters below drop this result; a caller that must know whether the write succeeded uses
    // put() and flush() itself.
    if (store().flush())
        return true;
    // The key is never named: some keys are personal data.
    std::fprintf(stderr, "tavrix: the settings store \"%s\" could not be written\n", qPrintable(m_name));
    return false;
}

void SettingsStore::setBool(const QString& key, bool v)
{
    put(key, StoreValue(v));
    flush();
}

void SettingsStore::setNumber(const QString& key, double v)
{
    put(key, StoreValue(v));
    flush();
}

void SettingsStore::setText(const QString& key, const QString& v)
{
    // Keeps null apart from empty text: after a null, absentText() gives its fallback, after an
    // empty text it does not.
    put(key, v.isNull() ? StoreValue::null() : StoreValue(v));
    flush();
}

void SettingsStore::remove(const QString& key)
{
    // Unlike setText() with a null QString, this takes the key itself away, so contains() turns
    // false.
    store().remove(key);
    flush();
}
