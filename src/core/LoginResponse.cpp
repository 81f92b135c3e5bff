#include "LoginResponse.h"
#include "ServiceReply.h"

LoginResponse LoginResponse::parse(const QByteArray& body)
{
    LoginResponse r;
    const ServiceReply reply = ServiceReply::parse(body);
    const QDomElement data = reply.data();
    if (data.isNull())
        return r;
    auto text = [&data](const char* name) { return ServiceReply::childText(data, QLatin1String(name)); };
    r.status = text("status");
    r.uid = text("uid");
    r.devkey = text("devkey");
    r.devid = text("devid");
    r.geoip = text("geoip");
    r.username = text("username");
    r.phonetype = text("phonetype");
    r.email = text("email");
    r.streamingserver = text("streamingserver");
    r.streamingserver2 = text("streamingserver2");
    r.webserver = text("webserver");
    r.recordlink = text("recordlink");
    const QDomElement licenses = data.firstChildElement(QStringLiteral("licenses"));
    for (QDomElement l = licenses.firstChildElement(QStringLiteral("license")); !l.isNull();
         l = l.nextSiblingElement(QStringLiteral("license")))
        r.licenses.append(StationPair::fromElement(l));
    return r;
}
