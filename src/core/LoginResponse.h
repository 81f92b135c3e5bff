#pragma once
// The reply to the login and registration requests, as parsed. A reply that is not XML, or that
// lacks "data", has a null status and no fields, and so counts as refused.
#include "StationPair.h"
#include <QByteArray>
#include <QList>
#include <QString>

class LoginResponse {
public:
    static LoginResponse parse(const QByteArray& body);

    bool isOk() const { return status == QLatin1String("OK"); }

    // Texts under "data"; null when the element is missing.
    QString status;
    QString uid;
    QString devkey;
    QString devid;
    QString geoip;
    QString username;
    QString phonetype;
    QString email;
    QString streamingserver;
    QString streamingserver2;
    QString webserver;
    QString recordlink;
    // The "license" elements under "data" > "licenses", in document order.
    QList<StationPair> licenses;
};
