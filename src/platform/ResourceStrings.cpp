/*
 * Parses key=value bundles from the embedded resources into hashes and answers look-ups from them.
 * The constructor loads en_US as a lasting fallback, setLocale replaces only the current table,
 * and get tries that table before the fallback.
 */
#include "ResourceStrings.h"
#include <QFile>

namespace platform {
namespace {
QHash<QString, QString> loadLocale(const QString& code)
{
    QFile f(QStringLiteral(":/strings/LocalizedStrings_%1.properties").arg(code));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return ResourceStrings::parse(f.readAll());
}
} // namespace

ResourceStrings::ResourceStrings()
    : m_locale(QStringLiteral("en_US"))
{
    m_fallback = loadLocale(m_locale);
    m_texts = m_fallback;
}

void ResourceStrings::setLocale(const QString& code)
{
    if (code == m_locale)
        return;
    m_locale = code;
    // A code without a file leaves this table empty: look-ups then fall through to en_US, while
    // locale() still reports the code.
    m_texts = loadLocale(code);
}

QString ResourceStrings::get(const QString& key) const
{
    auto it = m_texts.constFind(key);
    if (it != m_texts.constEnd())
        return *it;
    it = m_fallback.constFind(key);
    return it != m_fallback.constEnd() ? *it : key;
}

QHash<QString, QString> ResourceStrings::parse(const QByteArray& text)
{
    QHash<QString, QString> out;
    const QString all = QString::fromUtf8(text);
    for (QString line : all.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString bare = line.trimmed();
        if (bare.isEmpty() || bare.startsWith(QLatin1Char('#')))
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        // The first "=" splits the line, so "a=b=c" gives a the text "b=c"; a line without a key
        // is dropped.
        if (eq <= 0 || line.left(eq).trimmed().isEmpty())
            continue;
        // A text may end in a space on purpose ("Last activity: " before a time), as in the
        // properties format: only the space after "=" is dropped.
        QString value = line.mid(eq + 1);
        while (!value.isEmpty() && value.front().isSpace())
            value.remove(0, 1);
        // Runs after the leading spaces are stripped, so a text that starts with an escaped line
        // break keeps it.
        value.replace(QLatin1String("\\n"), QLatin1String("\n"));
        out.insert(line.left(eq).trimmed(), value);
    }
    return out;
}

} // namespace platform
