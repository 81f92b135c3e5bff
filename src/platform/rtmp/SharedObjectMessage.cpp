/*
 * Writes a shared-object message to bytes and reads it back. Both directions share one layout:
 * name, version, flags and a reserved word, then events, each a type byte, a 32-bit body length
 * and the body. The length lets decode step over a body without understanding it. A body's layout
 * depends on the event type, so the switches in encode and decode must stay in step.
 */
#include "SharedObjectMessage.h"
#include "Amf0Reader.h"
#include "Amf0Writer.h"

namespace rtmp {

QByteArray SharedObjectMessage::encode() const
{
    Amf0Writer w;
    w.writeShortString(name);
    w.writeU32(version);
    w.writeU32(flags);
    // Fills the reserved word, which decode reads and drops.
    w.writeU32(0);
    for (const auto& e : events) {
        // The body gets its own writer because its length has to go out ahead of it.
        Amf0Writer body;
        switch (e.type) {
        case RequestChange:
        case Change:
            body.writeShortString(e.key);
            body.write(e.value);
            break;
        case Success:
        case Remove:
        case RequestRemove:
            body.writeShortString(e.key);
            break;
        case SendMessage:
            body.writeString(e.handler);
            for (const auto& a : e.args)
                body.write(a);
            break;
        case Status:
            body.writeShortString(e.code);
            body.writeShortString(e.level);
            break;
        // Events without a body end up here, so a Clear takes five bytes: its type and a length of
        // 0.
        default:
            break;
        }
        w.writeU8(e.type);
        w.writeU32(quint32(body.data().size()));
        w.writeRaw(body.data());
    }
    return w.take();
}

// Events are cleared up front, but the other fields are filled as they are read, so after a false
// return out may hold part of the message.
bool SharedObjectMessage::decode(QByteArrayView payload, SharedObjectMessage& out, QString* error)
{
    auto bad = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    Amf0Reader r(payload);
    Amf0Reader::References references; // one table for the whole message
    quint32 reserved;
    out.events.clear();
    if (!r.readShortString(out.name) || !r.readU32(out.version) || !r.readU32(out.flags)
        || !r.readU32(reserved))
        return bad(QStringLiteral("shared-object message cut short"));
    while (!r.atEnd()) {
        quint8 type;
        quint32 length;
        if (!r.readU8(type) || !r.readU32(length))
            return bad(QStringLiteral("shared-object event cut short"));
        // Must come before the slice, which needs a range inside the payload: a length of 10 with
        // 6 bytes left is refused here.
        if (qsizetype(length) > r.remaining())
            return bad(QStringLiteral("shared-object event longer than its message"));
        const QByteArrayView data = payload.sliced(r.position(), qsizetype(length));
        // Moves past the whole body now, so the next event is found even if this one is skipped or
        // not read to its end.
        r.skip(qsizetype(length));
        Amf0Reader d(data, references);
        Event e;
        e.type = type;
        switch (type) {
        case RequestChange:
        case Change:
            while (!d.atEnd()) {
                Event pair;
                pair.type = type;
                if (!d.readShortString(pair.key) || !d.read(pair.value))
                    return bad(d.error());
                out.events.append(pair);
            }
            // The pairs are already appended, so e is not; an empty body therefore gives no event.
            continue;
        case Success:
        case Remove:
        case RequestRemove:
            if (!d.readShortString(e.key))
                return bad(d.error());
            break;
        case SendMessage: {
            QVariant handler;
            if (!d.read(handler))
                return bad(d.error());
            e.handler = handler.toString();
            while (!d.atEnd()) {
                QVariant a;
                if (!d.read(a))
                    return bad(d.error());
                e.args.append(a);
            }
            break;
        }
        case Status:
            if (!d.readShortString(e.code) || !d.readShortString(e.level))
                return bad(d.error());
            break;
        case Use:
        case Release:
        case Clear:
        case UseSuccess:
            break;
        default:
            continue;
        }
        out.events.append(e);
    }
    return true;
}

} // namespace rtmp
