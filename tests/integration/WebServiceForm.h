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

// A web service whose one account has pair `pair`'s home station free and last used on the
// device that logs in, with `rtmpUrl` as the media server; no activities.
inline TestHttpsServer::Handler homeStationService(const QByteArray& rtmpUrl, const QString& pair)
{
    return [rtmpUrl, pair](const TestHttpsServer::Request& r) -> std::optional<TestHttpsServer::Response> {
        const QByteArray path = pathOf(r.target);
        if (path == "/interfaces/init.xml")
            return TestHttpsServer::Response{200, "<init><red_url>" + rtmpUrl + "</red_url></init>", {}};
        if (path == "/interfaces/login.xml") {
            const QString device = form(r, QStringLiteral("uuid"));
            return TestHttpsServer::Response{
                200,
                "<a><data><status>OK</status><uid>7</uid><devkey>key-7</devkey><devid>d-7</devid>"
                "<username>rex</username><streamingserver>"
                    + rtmpUrl + "</streamingserver><licenses>"
                    + license(pair, device, "1", QStringLiteral("elsewhere"), "0") + "</licenses></data></a>",
                {}};
        }
        if (path == "/interfaces/myActivities.xml")
            return TestHttpsServer::Response{200, "<a><data></data></a>", {}};
        return TestHttpsServer::Response{200, "<a></a>", {}};
    };
}

} // namespace webform
