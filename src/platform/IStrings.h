#pragma once
#include <QString>

namespace platform {

// The "LocalizedStrings" bundle in the locale the application chose.
class IStrings {
public:
    virtual ~IStrings() = default;
    virtual void setLocale(const QString& code) = 0; // "en_US", "de_DE", "fr_FR", "es_ES", "pt_BR"
    virtual QString locale() const = 0;
    virtual QString get(const QString& key) const = 0; // the key itself when missing
};

} // namespace platform
