#include "RtmpSharedObject.h"
#include "RtmpConnection.h"
#include <QMetaObject>

namespace rtmp {

using Event = SharedObjectMessage::Event;

RtmpSharedObject::RtmpSharedObject(const QString& name, const QString& uri, bool persistent)
    : m_name(name), m_uri(uri), m_persistent(persistent), m_context(std::make_unique<QObject>())
{
}

RtmpSharedObject::~RtmpSharedObject()
{
    if (m_connection)
        m_connection->removeSharedObject(m_name, this);
}

bool RtmpSharedObject::connect(platform::IMediaConnection& connection, QString* error)
{
    auto* rtmp = dynamic_cast<RtmpConnection*>(&connection);
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!rtmp)
        return fail(QStringLiteral("not a connection of this media client"));
    if (!rtmp->isConnected())
        return fail(QStringLiteral("the connection is not open"));
    if (m_connection && m_connection != rtmp)
        m_connection->removeSharedObject(m_name, this);
    m_connection = rtmp;
    rtmp->addSharedObject(m_name, shared_from_this());
    Event use;
    use.type = SharedObjectMessage::Use;
    sendEvents({use});
    return true;
}

void RtmpSharedObject::connectionLost(RtmpConnection* connection)
{
    if (m_connection == connection) {
        m_connection = nullptr;
        m_unconfirmed.clear();
    }
}

void RtmpSharedObject::sendEvents(const QList<Event>& events)
{
    if (!m_connection)
        return;
    SharedObjectMessage so;
    so.name = m_name;
    so.version = m_version;
    so.flags = m_persistent ? SharedObjectMessage::kPersistent : 0;
    so.events = events;
    RtmpMessage m;
    m.type = SharedObjectAmf0;
    m.payload = so.encode();
    m_connection->send(m);
}

void RtmpSharedObject::raiseSync()
{
    sync.fire(m_data);
}

void RtmpSharedObject::setProperty(const QString& slot, const platform::MediaValue& value)
{
    if (!m_connection || slot.isEmpty())
        return;
    const platform::MediaValue v = platform::normaliseMediaValue(value);
    const platform::MediaValue current = m_data.value(slot);
    if (platform::sameMediaValue(current, v))
        return;
    Event e;
    e.key = slot;
    if (v.isValid()) {
        m_data.insert(slot, v);
        e.type = SharedObjectMessage::RequestChange;
        e.value = v;
    } else {
        m_data.remove(slot);
        e.type = SharedObjectMessage::RequestRemove;
    }
    m_unconfirmed.insert(slot, v);
    sendEvents({e});
    // The writer is often inside a sync handler of its own; its sync comes after it returns.
    QMetaObject::invokeMethod(m_context.get(), [this] { raiseSync(); }, Qt::QueuedConnection);
}

void RtmpSharedObject::send(const QString& handler, const QVariantList& args)
{
    if (!m_connection)
        return;
    Event e;
    e.type = SharedObjectMessage::SendMessage;
    e.handler = handler;
    e.args = args;
    sendEvents({e});
}

void RtmpSharedObject::handleMessage(const SharedObjectMessage& message)
{
    const std::shared_ptr<RtmpSharedObject> self = shared_from_this(); // a handler may drop us
    m_version = message.version;
    bool changed = false;
    // Our writes still on their way were ordered after everything in this message, so they
    // win over a join's initial set or another member's change.
    auto flushSync = [&] {
        if (!changed)
            return;
        changed = false;
        for (auto it = m_unconfirmed.cbegin(); it != m_unconfirmed.cend(); ++it) {
            if (it.value().isValid())
                m_data.insert(it.key(), it.value());
            else
                m_data.remove(it.key());
        }
        raiseSync();
    };
    for (const Event& e : message.events) {
        switch (e.type) {
        case SharedObjectMessage::Clear:
            if (!m_data.isEmpty())
                m_data.clear();
            changed = true;
            break;
        case SharedObjectMessage::UseSuccess:
            changed = true; // the join itself is reported, even with no slot at all
            break;
        case SharedObjectMessage::Change: {
            const platform::MediaValue v = platform::normaliseMediaValue(e.value);
            if (v.isValid())
                m_data.insert(e.key, v);
            else
                m_data.remove(e.key);
            changed = true;
            break;
        }
        case SharedObjectMessage::Remove:
            if (m_unconfirmed.contains(e.key) && !m_unconfirmed.value(e.key).isValid())
                m_unconfirmed.remove(e.key); // the echo of our own removal
            if (m_data.remove(e.key) > 0)
                changed = true;
            break;
        case SharedObjectMessage::Success:
            m_unconfirmed.remove(e.key);
            break;
        case SharedObjectMessage::SendMessage:
            flushSync();
            if (m_handler)
                m_handler(e.handler, e.args);
            break;
        default:
            break; // Status carries nothing we use
        }
    }
    flushSync();
}

} // namespace rtmp
