#pragma once
// Reading the application's web requests and writing the login reply's pairs, for tests that
// answer the web service on a local HTTPS server.
#include "TestHttpsServer.h"
#include <QByteArray>
#include <QString>
#include <QUrlQuery>

namespace webform {

inline QByteArray pathOf(const QByteArray& target)
{
    const int query = target.indexOf('?');
    return query < 0 ? target : target.left(query);
}

// A variable of the request's form-encoded body.
inline QString form(const TestHttpsServer::Request& request, const QString& name)
{
    return QUrlQuery(QString::fromUtf8(request.body).replace(QLatin1Char('+'), QLatin1Char(' ')))
        .queryItemValue(name, QUrl::FullyDecoded);
}

// One station pair of the login reply, with its two roles' last devices and whether each is free.
inline QByteArray license(const QString& id, const QString& homeDev, const char* homeFree, const QString& recDev,
                          const char* recFree)
{
    return ("<license><id>" + id + "</id><name>Home " + id + "</name><homestation_devid>" + homeDev
            + "</homestation_devid><homestation_available>" + QLatin1String(homeFree)
            + "</homestation_available><receiver_devid>" + recDev + "</receiver_devid><receiver_available>"
            + QLatin1String(recFree) + "</receiver_available></license>")
        .toUtf8();
}

} // namespace webform
