#include "RtmpSharedObject.h"
#include "Amf0Writer.h"
#include "RtmpConnection.h"
#include <QMetaObject>
#include <QtDebug>

namespace rtmp {

using Event = SharedObjectMessage::Event;
using platform::MediaValue;

namespace {
// Rounds of waiting for bytes that are already on their way while a join's set comes in.
constexpr int kMaxJoinRounds = 16;
} // namespace

RtmpSharedObject::RtmpSharedObject(const QString& name, const QString& uri, bool persistent)
    : m_name(name), m_uri(uri), m_persistent(persistent), m_context(std::make_unique<QObject>())
{
}

RtmpSharedObject::~RtmpSharedObject()
{
    if (m_connection)
        m_connection->removeSharedObject(m_name, this);
}

MediaValue RtmpSharedObject::slotValue(const QVariant& wire)
{
    if (wire.typeId() != QMetaType::QVariantMap)
        return platform::normaliseMediaValue(wire);
    const QVariantMap map = wire.toMap();
    QVariantList items(map.size());
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        bool ok = false;
        const uint index = it.key().toUInt(&ok);
        // keys are unique, so n keys that are each one of "0".."n-1" are all of them
        if (!ok || index >= uint(items.size()) || it.key() != QString::number(index))
            return platform::normaliseMediaValue(wire);
        items[qsizetype(index)] = it.value();
    }
    return platform::normaliseMediaValue(items);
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
    // Until the join is answered and its set is in, syncs wait: the first one carries it all.
    m_joining = true;
    m_joinAnswered = false;
    ++m_join;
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
        m_pending.clear();
        m_joining = false;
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
    if (!m_joining) // the join's own sync carries everything up to its end
        sync.fire(m_data);
}

bool RtmpSharedObject::admits(const QString& slot, const MediaValue& value) const
{
    if (!value.isValid())
        return true;
    if (!m_data.contains(slot) && m_data.size() >= kMaxSlots) {
        qWarning("shared object %s: ignoring slot \"%s\", it already holds %d slots", qPrintable(m_name),
                 qPrintable(slot.left(64)), kMaxSlots);
        return false;
    }
    Amf0Writer w;
    w.write(value);
    if (w.data().size() > kMaxValueBytes) {
        qWarning("shared object %s: ignoring a value of %lld bytes for slot \"%s\"", qPrintable(m_name),
                 qlonglong(w.data().size()), qPrintable(slot.left(64)));
        return false;
    }
    return true;
}

bool RtmpSharedObject::show(const QString& slot, const MediaValue& value)
{
    if (platform::sameMediaValue(m_data.value(slot), value))
        return false;
    if (value.isValid())
        m_data.insert(slot, value);
    else
        m_data.remove(slot);
    return true;
}

void RtmpSharedObject::setProperty(const QString& slot, const MediaValue& value)
{
    if (!m_connection || slot.isEmpty())
        return;
    const MediaValue v = platform::normaliseMediaValue(value);
    // Unchanged only against what the server has said: a value that merely echoes one of our
    // own writes still waiting for its confirmation may already be gone on the server.
    if (!m_pending.count(slot) && platform::sameMediaValue(m_data.value(slot), v))
        return;
    if (!admits(slot, v))
        return;
    Event e;
    e.key = slot;
    if (v.isValid()) {
        e.type = SharedObjectMessage::RequestChange;
        e.value = v;
    } else {
        e.type = SharedObjectMessage::RequestRemove;
    }
    show(slot, v);
    QList<MediaValue>& pending = m_pending[slot];
    pending.append(v);
    if (pending.size() > kMaxPendingWrites)
        pending.removeFirst();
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

bool RtmpSharedObject::serverWord(const QString& slot, const MediaValue& value)
{
    auto it = m_pending.find(slot);
    // Another member's change is reported even when it leaves the value as it was.
    if (it == m_pending.end())
        return show(slot, value) || value.isValid();
    QList<MediaValue>& pending = it->second;
    if (platform::sameMediaValue(pending.first(), value)) {
        // the echo of our oldest write: servers that confirm by a Change, and our own removals
        pending.removeFirst();
        const MediaValue latest = pending.isEmpty() ? value : pending.last();
        if (pending.isEmpty())
            m_pending.erase(it);
        return show(slot, latest);
    }
    // Said after our writes went out: it stands until a confirmation puts ours after it.
    return show(slot, value) || value.isValid();
}

bool RtmpSharedObject::confirmed(const QString& slot)
{
    auto it = m_pending.find(slot);
    if (it == m_pending.end())
        return false; // already confirmed by an echo
    QList<MediaValue>& pending = it->second;
    const MediaValue value = pending.takeFirst();
    const MediaValue latest = pending.isEmpty() ? value : pending.last();
    if (pending.isEmpty())
        m_pending.erase(it);
    return show(slot, latest);
}

void RtmpSharedObject::settleJoin(quint64 join, int round)
{
    if (!m_joining || join != m_join)
        return;
    // The rest of the join's set may already be in the socket: read it before the first sync.
    if (m_connection && m_connection->hasPendingInput() && round < kMaxJoinRounds) {
        QMetaObject::invokeMethod(m_context.get(), [this, join, round] { settleJoin(join, round + 1); },
                                  Qt::QueuedConnection);
        return;
    }
    m_joining = false;
    raiseSync(); // the join itself is reported, even with no slot at all
}

void RtmpSharedObject::handleMessage(const SharedObjectMessage& message)
{
    const std::shared_ptr<RtmpSharedObject> self = shared_from_this(); // a handler may drop us
    m_version = message.version;
    bool changed = false;
    auto flushSync = [&] {
        if (std::exchange(changed, false))
            raiseSync();
    };
    for (const Event& e : message.events) {
        switch (e.type) {
        case SharedObjectMessage::Clear:
            m_data.clear();
            changed = true;
            break;
        case SharedObjectMessage::UseSuccess:
            // A server may send each stored slot in a message of its own after this: gather
            // them for one first sync on the next turn of the event loop.
            if (!m_joining || !m_joinAnswered) {
                if (!m_joining)
                    ++m_join;
                m_joining = true;
                m_joinAnswered = true;
                QMetaObject::invokeMethod(m_context.get(), [this, join = m_join] { settleJoin(join, 0); },
                                          Qt::QueuedConnection);
            }
            break;
        case SharedObjectMessage::Change: {
            const MediaValue v = slotValue(e.value);
            if (admits(e.key, v) && serverWord(e.key, v))
                changed = true;
            break;
        }
        case SharedObjectMessage::Remove:
            if (serverWord(e.key, MediaValue()))
                changed = true;
            break;
        case SharedObjectMessage::Success:
            if (confirmed(e.key))
                changed = true;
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
