/*
 * Turns an AMF0 command into bytes and back, in one fixed order: name, transaction id, command
 * object, arguments. decode() takes arguments until the payload ends.
 */
#include "CommandMessage.h"
#include "Amf0Reader.h"
#include "Amf0Writer.h"

namespace rtmp {

QByteArray CommandMessage::encode() const
{
    Amf0Writer w;
    w.writeString(name);
    w.writeNumber(transactionId);
    w.write(commandObject);
    for (const auto& a : args)
        w.write(a);
    return w.take();
}

bool CommandMessage::decode(QByteArrayView payload, CommandMessage& out, QString* error)
{
    Amf0Reader r(payload);
    QVariant name, id, object;
    auto bad = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // `out` stays untouched until name and id are read; a later failure leaves it partly filled.
    if (!r.read(name) || !r.read(id))
        return bad(r.error());
    if (name.typeId() != QMetaType::QString)
        return bad(QStringLiteral("command without a name"));
    out.name = name.toString();
    // An id that is not a number counts as 0 and is not refused.
    out.transactionId = id.typeId() == QMetaType::Double ? id.toDouble() : 0;
    out.commandObject = QVariant();
    out.args.clear();
    // A command may end after its id; the object is then an invalid QVariant.
    if (r.atEnd())
        return true;
    if (!r.read(object))
        return bad(r.error());
    out.commandObject = object;
    while (!r.atEnd()) {
        QVariant a;
        if (!r.read(a))
            return bad(r.error());
        out.args.append(a);
    }
    return true;
}

} // namespace rtmp
