#pragma once
#include "platform/IMedia.h"
#include <QHash>
#include <QPair>

namespace platform {

// The media client of this runtime: our RTMP client over TCP.
class DesktopMedia : public IMedia {
public:
    std::shared_ptr<IMediaConnection> createConnection() override;
    // null when the connection is not one of ours
    std::shared_ptr<IMediaStream> createStream(IMediaConnection& connection) override;
    std::shared_ptr<IRemoteSharedObject> sharedObject(const QString& name, const QString& uri,
                                                      bool persistent) override;

private:
    QHash<QPair<QString, QString>, std::shared_ptr<IRemoteSharedObject>> m_sharedObjects;
};

} // namespace platform
