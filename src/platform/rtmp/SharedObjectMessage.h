#pragma once
// The AMF0 shared-object message: an object name, its version and flags, then events.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace rtmp {

struct SharedObjectMessage {
    enum EventType : quint8 {
        Use = 1,
        Release = 2,
        RequestChange = 3,
        Change = 4,
        Success = 5,
        SendMessage = 6,
        Status = 7,
        Clear = 8,
        Remove = 9,
        RequestRemove = 10,
        UseSuccess = 11,
    };
    static constexpr quint32 kPersistent = 2;

    struct Event {
        quint8 type = 0;
        QString key;        // Change, Request Change, Success, Remove, Request Remove
        QVariant value;     // Change, Request Change
        QString handler;    // Send Message
        QVariantList args;  // Send Message
        QString code, level; // Status
    };

    QString name;
    quint32 version = 0;
    quint32 flags = 0;
    QList<Event> events;

    QByteArray encode() const;
    // Events of a type we do not know are skipped; a Change carrying several pairs gives one
    // event per pair. False on a malformed message.
    static bool decode(QByteArrayView payload, SharedObjectMessage& out, QString* error = nullptr);
};

} // namespace rtmp
