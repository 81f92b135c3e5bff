#pragma once
#include "IStrings.h"
#include <QHash>

namespace platform {

// The "LocalizedStrings" bundle read from the embedded resources
// (":/strings/LocalizedStrings_<locale>.properties", UTF-8, key=value lines). Both runtimes use it.
class ResourceStrings : public IStrings {
public:
    ResourceStrings();
    void setLocale(const QString& code) override;
    QString locale() const override { return m_locale; }
    QString get(const QString& key) const override;

    static QHash<QString, QString> parse(const QByteArray& text);

private:
    QString m_locale;
    QHash<QString, QString> m_texts;
    QHash<QString, QString> m_fallback; // en_US, for a key a locale lacks
};

} // namespace platform
