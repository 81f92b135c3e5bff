#pragma once
// The web service's answer to "which account has this e-mail address": read by the password
// reset and by the registration's check that an address is still free.
#include <QByteArray>
#include <QString>

class RecoverPasswordResponse {
public:
    // Anything that is not the expected document reads as a reply with a null status.
    static RecoverPasswordResponse parse(const QByteArray& body);

    bool isFound() const { return status == QLatin1String("OK"); }
    bool isNotFound() const { return status == QLatin1String("NOT FOUND"); }

    // The first "status" and "uid" under "data"; null when missing.
    QString status;
    QString uid;
};
