#include "DesktopMedia.h"
#include "platform/rtmp/RtmpConnection.h"
#include "platform/rtmp/RtmpSharedObject.h"
#include "platform/rtmp/RtmpStream.h"

namespace platform {

std::shared_ptr<IMediaConnection> DesktopMedia::createConnection()
{
    return std::make_shared<rtmp::RtmpConnection>();
}

std::shared_ptr<IMediaStream> DesktopMedia::createStream(IMediaConnection& connection)
{
    auto* rtmp = dynamic_cast<rtmp::RtmpConnection*>(&connection);
    if (!rtmp)
        return nullptr;
    return rtmp::RtmpStream::create(*rtmp);
}

std::shared_ptr<IRemoteSharedObject> DesktopMedia::sharedObject(const QString& name, const QString& uri,
                                                                bool persistent)
{
    auto& slot = m_sharedObjects[qMakePair(name, uri)];
    if (!slot)
        slot = std::make_shared<rtmp::RtmpSharedObject>(name, uri, persistent);
    return slot;
}

} // namespace platform
