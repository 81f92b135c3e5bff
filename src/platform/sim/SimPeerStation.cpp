/*
 * Acts as a second client of the simulated server, with a media object and connection of its own.
 * Connecting comes first: joining, publishing and playing give false or null until a connection
 * has been created, and writes and broadcasts do nothing until an object is joined. Statuses,
 * syncs and messages are recorded as they arrive.
 */
#include "SimPeerStation.h"
#include "SimCamera.h"
#include "SimMedia.h"
#include "SimMediaServer.h"
#include "SimMediaStream.h"

namespace platform {

SimPeerStation::SimPeerStation(std::shared_ptr<SimMediaServer> server)
    : m_media(std::make_unique<SimMedia>(std::move(server)))
{
}

SimPeerStation::~SimPeerStation() = default;

void SimPeerStation::connect(const QString& url, const QVariantList& args)
{
    m_connection = m_media->createConnection();
    // The listener is attached before connecting, so no status of the attempt can be missed.
    m_connection->status.connect([this](const MediaStatus& s) { m_status << s.code; });
    m_connection->connect(url, args);
}

bool SimPeerStation::isConnected() const
{
    return m_connection && m_connection->isConnected();
}

bool SimPeerStation::join(const QString& object)
{
    if (!m_connection)
        return false;
    auto so = m_media->sharedObject(object, m_connection ? QStringLiteral("peer") : QString(), true);
    // Joining the same object again only reconnects it. Attaching the listeners a second time
    // would record each sync twice.
    if (so != m_object) {
        m_object = so;
        m_object->sync.connect([this](const SlotMap& all) {
            // Recorded before the callback runs, so the callback finds this sync in the list.
            m_syncs << all;
            if (onSync)
                onSync(all);
        });
        m_object->setClientHandler([this](const QString& handler, const QVariantList& args) {
            m_messages.append({handler, args});
            if (onMessage)
                onMessage(handler, args);
        });
    }
    return m_object->connect(*m_connection);
}

void SimPeerStation::write(const QString& slot, const MediaValue& value)
{
    if (m_object)
        m_object->setProperty(slot, value);
}

void SimPeerStation::broadcast(const QString& handler, const QVariantList& args)
{
    if (m_object)
        m_object->send(handler, args);
}

SlotMap SimPeerStation::slotValues() const
{
    return m_object ? m_object->data() : SlotMap{};
}

void SimPeerStation::close()
{
    if (m_connection)
        m_connection->close();
}

std::shared_ptr<SimMediaStream> SimPeerStation::publish(const QString& name, PublishMode mode, bool withCamera)
{
    if (!m_connection)
        return nullptr;
    auto stream = std::static_pointer_cast<SimMediaStream>(m_media->createStream(*m_connection));
    // Attached before publishing, so the server is told of the camera in the publish call itself
    // and needs no later media change.
    if (withCamera)
        stream->attachCamera(std::make_shared<SimCamera>(QStringLiteral("0")));
    stream->publish(name, mode);
    // The station keeps the stream alive even if the caller ignores the result; a stream destroyed
    // while publishing unpublishes itself.
    m_streams << stream;
    return stream;
}

std::shared_ptr<SimMediaStream> SimPeerStation::play(const QString& name)
{
    if (!m_connection)
        return nullptr;
    auto stream = std::static_pointer_cast<SimMediaStream>(m_media->createStream(*m_connection));
    stream->play(name);
    m_streams << stream;
    return stream;
}

} // namespace platform
