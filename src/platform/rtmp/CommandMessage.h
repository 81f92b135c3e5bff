#pragma once
// An AMF0 command: name, transaction id, command object, then the arguments.
#include <QByteArray>
#include <QString>
#include <QVariant>

namespace rtmp {

struct CommandMessage {
    QString name;
    double transactionId = 0;
    QVariant commandObject; // usually null
    QVariantList args;

    QByteArray encode() const;
    // False when the payload is not a well-formed command; `error` then says why.
    static bool decode(QByteArrayView payload, CommandMessage& out, QString* error = nullptr);
};

} // namespace rtmp
