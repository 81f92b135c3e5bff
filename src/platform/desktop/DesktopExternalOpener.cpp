/*
 * Hands web and mail links to the desktop's default programs, dropping without notice those that
 * do not parse.
 */
#include "DesktopExternalOpener.h"
#include <QDesktopServices>
#include <QUrl>

namespace platform {

void DesktopExternalOpener::openUrl(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    // A relative address has no scheme to choose a program by, so "page.html" is ignored.
    if (parsed.isValid() && !parsed.isRelative())
        QDesktopServices::openUrl(parsed);
}

QString DesktopExternalOpener::mailLink(const QString& to, const QString& subject)
{
    // The address is escaped too (keeping "@" and "+"), so that it cannot add header fields.
    return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(to, "@+"))
        + QStringLiteral("?subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject));
}

void DesktopExternalOpener::openMail(const QString& to, const QString& subject)
{
    // Parsed as already encoded, so the escapes made by mailLink() are kept.
    const QUrl link = QUrl::fromEncoded(mailLink(to, subject).toLatin1(), QUrl::StrictMode);
    if (link.isValid())
        QDesktopServices::openUrl(link);
}

} // namespace platform
