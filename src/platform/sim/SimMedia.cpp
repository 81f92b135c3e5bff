/*
 * Makes connections on one shared server and streams on those connections, and keeps one shared
 * object per name and uri.
 */
#include "SimMedia.h"
#include "SimMediaConnection.h"
#include "SimMediaServer.h"
#include "SimMediaStream.h"
#include "SimSharedObject.h"

namespace platform {

SimMedia::SimMedia() : m_server(std::make_shared<SimMediaServer>()) {}
SimMedia::SimMedia(std::shared_ptr<SimMediaServer> server) : m_server(std::move(server)) {}
SimMedia::~SimMedia() = default;

std::shared_ptr<IMediaConnection> SimMedia::createConnection()
{
    return std::make_shared<SimMediaConnection>(m_server);
}

std::shared_ptr<IMediaStream> SimMedia::createStream(IMediaConnection& connection)
{
    // A connection of another implementation gets no stream.
    auto* sim = dynamic_cast<SimMediaConnection*>(&connection);
    if (!sim)
        return nullptr;
    return std::make_shared<SimMediaStream>(sim->shared_from_this());
}

std::shared_ptr<IRemoteSharedObject> SimMedia::sharedObject(const QString& name, const QString& uri, bool persistent)
{
    // A repeated name and uri return the same object, so a later persistent value has no effect.
    auto& slot = m_objects[{name, uri}];
    if (!slot)
        slot = std::make_shared<SimSharedObject>(name, uri, persistent);
    return slot;
}

} // namespace platform
