#include "EmailSyntaxCheck.h"
#include "platform/Runtime.h"
#include <QRegularExpression>
#include <QStringList>

namespace {

QString fault(const char* key)
{
    return platform::rt().strings().get(QLatin1String(key));
}

bool validLocalPart(const QString& local)
{
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*$"));
    return re.match(local).hasMatch();
}

bool validDomain(const QString& domain)
{
    const QStringList labels = domain.split(QLatin1Char('.'));
    if (labels.size() < 2)
        return false;
    static const QRegularExpression label(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    for (const QString& l : labels)
        if (!label.match(l).hasMatch())
            return false;
    static const QRegularExpression top(QStringLiteral("^[A-Za-z]{2,}$"));
    return top.match(labels.last()).hasMatch();
}

} // namespace

QString EmailSyntaxCheck::firstFault(const QString& address)
{
    if (address.isEmpty())
        return fault("email_fault_empty");
    for (const QChar c : address)
        if (c.isSpace())
            return fault("email_fault_blank");
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at < 0 || address.indexOf(QLatin1Char('@'), at + 1) >= 0)
        return fault("email_fault_at");
    if (!validLocalPart(address.left(at)))
        return fault("email_fault_local");
    if (!validDomain(address.mid(at + 1)))
        return fault("email_fault_domain");
    return QString();
}
