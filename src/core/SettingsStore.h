#pragma once
// A named persistent store of settings with the read rules the settings are defined by.
// Every setter writes and flushes before it returns, so a crash never loses a change.
#include "platform/IKeyValueStores.h"
#include <QString>
#include <optional>

class SettingsStore {
public:
    explicit SettingsStore(QString name);

    const QString& name() const { return m_name; }

    // absent rule: the stored value when present and not null, else the default; a stored
    // false, 0 or "" comes back as stored.
    bool absentBool(const QString& key, bool fallback) const;
    double absentNumber(const QString& key, double fallback) const;
    QString absentText(const QString& key, const QString& fallback) const;

    // truthy rule: the stored value only when it is truthy, else nothing (the caller's fallback).
    std::optional<bool> truthyBool(const QString& key) const;
    std::optional<double> truthyNumber(const QString& key) const;
    std::optional<QString> truthyText(const QString& key) const;

    // plain rule: the stored value; a null QString when absent or null.
    QString plainText(const QString& key) const;

    // true rule: true only when the stored value is the Boolean true.
    bool isTrue(const QString& key) const;

    bool contains(const QString& key) const;
    std::optional<platform::StoreValue> value(const QString& key) const;

    // Write and flush at once. A null QString is stored as null.
    void setBool(const QString& key, bool v);
    void setNumber(const QString& key, double v);
    void setText(const QString& key, const QString& v);
    void remove(const QString& key);

    // For a setter that must do something between the write and the flush.
    void put(const QString& key, const platform::StoreValue& v);
    bool flush();

private:
    platform::IKeyValueStore& store() const;
    // The stored value when present and not null.
    std::optional<platform::StoreValue> present(const QString& key) const;

    QString m_name;
};
