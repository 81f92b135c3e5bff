/*
 * Keeps one client's copy of a shared object's slots in step with the simulated server. connect()
 * joins through a media connection; after that, local writes go to both the copy and the server,
 * while calls from the server update the copy and fire sync, or reach the message handler.
 */
#include "SimSharedObject.h"
#include "SimMediaConnection.h"
#include "SimMediaServer.h"

namespace platform {

SimSharedObject::SimSharedObject(const QString& name, const QString& uri, bool persistent)
    : m_name(name), m_uri(uri), m_persistent(persistent)
{
}

bool SimSharedObject::connect(IMediaConnection& connection, QString* error)
{
    auto* sim = dynamic_cast<SimMediaConnection*>(&connection);
    if (!sim || !sim->isConnected()) {
        if (error)
            *error = QStringLiteral("NetConnection is not connected");
        return false;
    }
    // The server is given a weak reference, so this object must be owned by a shared_ptr before it
    // connects.
    if (!sim->server().clientJoin(sim->id(), m_name, m_persistent, weak_from_this(), error))
        return false;
    m_connection = sim->weak_from_this();
    m_connectionId = sim->id();
    return true;
}

bool SimSharedObject::isJoined() const
{
    auto c = m_connection.lock();
    // The id is compared too: a connection object that is connected again under another id no
    // longer counts as joined.
    return c && c->isConnected() && c->id() == m_connectionId;
}

void SimSharedObject::setProperty(const QString& slot, const MediaValue& value)
{
    if (!isJoined())
        return;
    const MediaValue v = normaliseMediaValue(value);
    if (sameMediaValue(m_data.value(slot), v))
        return;
    // The copy changes at once and without firing sync. A value that holds nothing removes the
    // slot, and the server is told of that as well.
    if (holdsValue(v))
        m_data.insert(slot, v);
    else
        m_data.remove(slot);
    m_connection.lock()->server().clientWrite(m_connectionId, m_name, slot, v);
}

void SimSharedObject::send(const QString& handler, const QVariantList& args)
{
    if (!isJoined())
        return;
    QVariantList normalised;
    for (const auto& a : args)
        normalised << normaliseMediaValue(a);
    m_connection.lock()->server().clientSend(m_connectionId, m_name, handler, normalised);
}

void SimSharedObject::serverSync(int connection, const SlotMap& all)
{
    // A call addressed to an earlier join carries another id and is dropped.
    if (connection != m_connectionId || !isJoined())
        return;
    m_data = all;
    ++m_syncs;
    sync.fire(m_data);
}

void SimSharedObject::serverChange(int connection, const QString& slot, const MediaValue& value)
{
    if (connection != m_connectionId || !isJoined())
        return;
    if (holdsValue(value))
        m_data.insert(slot, value);
    else
        m_data.remove(slot);
    ++m_syncs;
    sync.fire(m_data);
}

void SimSharedObject::serverMessage(int connection, const QString& handler, const QVariantList& args)
{
    if (connection != m_connectionId || !isJoined() || !m_handler)
        return;
    m_handler(handler, args);
}

} // namespace platform
