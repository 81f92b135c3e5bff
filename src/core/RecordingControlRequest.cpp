#include "RecordingControlRequest.h"
#include <QByteArray>
#include <QUrl>

QString RecordingControlRequest::encodedValue(const QString& recordLink, const QString& command)
{
    const QString text = recordLink + QLatin1Char('!') + command;
    // toPercentEncoding keeps letters, digits and "-._~"; the rest of the address characters
    // that stay readable are listed here.
    static const QByteArray keep = QByteArrayLiteral(";,/?:@=$!*'()");
    return QString::fromLatin1(QUrl::toPercentEncoding(text, keep));
}
