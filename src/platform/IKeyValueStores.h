#pragma once
// Persistent key-value stores by name ("qmbo", "remindupdate", "verification", "permissionset").
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace platform {

// A stored value: null, Boolean, number (NaN allowed) or text. An absent key is std::nullopt,
// kept apart from a stored null.
class StoreValue {
public:
    enum class Type { Null, Bool, Number, Text };

    StoreValue() = default; // null
    StoreValue(bool b) : m_type(Type::Bool), m_bool(b) {}
    StoreValue(double d) : m_type(Type::Number), m_number(d) {}
    StoreValue(int i) : m_type(Type::Number), m_number(i) {}
    StoreValue(const QString& s) : m_type(Type::Text), m_text(s) {}
    StoreValue(const char* s) : m_type(Type::Text), m_text(QString::fromUtf8(s)) {}
    static StoreValue null() { return {}; }

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }
    bool isBool() const { return m_type == Type::Bool; }
    bool isNumber() const { return m_type == Type::Number; }
    bool isText() const { return m_type == Type::Text; }

    bool toBool() const { return m_bool; }       // meaningful when isBool()
    double toNumber() const { return m_number; } // meaningful when isNumber()
    QString toText() const { return m_text; }    // meaningful when isText()

    // Truthy as the settings' read rules mean it: not null, not false, not 0, not NaN, not "".
    bool truthy() const
    {
        switch (m_type) {
        case Type::Null: return false;
        case Type::Bool: return m_bool;
        case Type::Number: return m_number == m_number && m_number != 0.0;
        case Type::Text: return !m_text.isEmpty();
        }
        return false;
    }

    bool operator==(const StoreValue& o) const
    {
        if (m_type != o.m_type)
            return false;
        switch (m_type) {
        case Type::Null: return true;
        case Type::Bool: return m_bool == o.m_bool;
        case Type::Number: return m_number == o.m_number || (m_number != m_number && o.m_number != o.m_number);
        case Type::Text: return m_text == o.m_text;
        }
        return false;
    }

private:
    Type m_type = Type::Null;
    bool m_bool = false;
    double m_number = 0.0;
    QString m_text;
};

class IKeyValueStore {
public:
    virtual ~IKeyValueStore() = default;
    virtual std::optional<StoreValue> get(const QString& key) const = 0;
    virtual void set(const QString& key, const StoreValue& value) = 0;
    virtual void remove(const QString& key) = 0;
    // Makes every earlier write durable before it returns. A failed write leaves the previous
    // content whole and reports false.
    virtual bool flush() = 0;
};

class IKeyValueStores {
public:
    virtual ~IKeyValueStores() = default;
    // The same store object for the same name for the whole run; opened (read) once.
    virtual IKeyValueStore& open(const QString& name) = 0;
};

} // namespace platform
