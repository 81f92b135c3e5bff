#pragma once
#include "platform/IMedia.h"
#include <map>
#include <memory>

namespace platform {

class SimMediaServer;
class SimSharedObject;

// The media client of one simulated device. By default it has a media server of its own; a peer
// device made with the same server shares its streams and shared objects.
class SimMedia : public IMedia {
public:
    SimMedia();
    explicit SimMedia(std::shared_ptr<SimMediaServer> server);
    ~SimMedia() override;

    std::shared_ptr<IMediaConnection> createConnection() override;
    std::shared_ptr<IMediaStream> createStream(IMediaConnection& connection) override;
    std::shared_ptr<IRemoteSharedObject> sharedObject(const QString& name, const QString& uri,
                                                      bool persistent) override;

    SimMediaServer& server() const { return *m_server; }
    const std::shared_ptr<SimMediaServer>& serverPtr() const { return m_server; }

private:
    std::shared_ptr<SimMediaServer> m_server;
    std::map<std::pair<QString, QString>, std::shared_ptr<SimSharedObject>> m_objects;
};

} // namespace platform
