#include "DesktopMedia.h"
#include "DesktopTls.h"
#include "platform/Runtime.h"
#include "platform/rtmp/CodecLibraries.h"
#include "platform/rtmp/FlvStreamMedia.h"
#include "platform/rtmp/RtmpConnection.h"
#include "platform/rtmp/RtmpSharedObject.h"
#include "platform/rtmp/RtmpStream.h"

namespace platform {

namespace {

// The caller's handle keeps the codecs alive exactly as long as the stream; they go first.
struct StreamWithMedia {
    std::shared_ptr<rtmp::RtmpStream> stream;
    std::unique_ptr<FlvStreamMedia> media;
};

} // namespace

DesktopMedia::DesktopMedia(IScheduler* scheduler, ISoundOutput* sound)
    : m_scheduler(scheduler), m_sound(sound), m_tls(desktopTlsConfiguration())
{
}

std::shared_ptr<IMediaConnection> DesktopMedia::createConnection()
{
    // A connection comes before any stream: the codecs' libraries are loaded now, not in the
    // middle of the first stream's sound.
    CodecLibraries::load();
    auto connection = std::make_shared<rtmp::RtmpConnection>();
    if (m_tls)
        connection->setTlsConfiguration(*m_tls);
    return connection;
}

std::shared_ptr<IMediaStream> DesktopMedia::createStream(IMediaConnection& connection)
{
    auto* rtmp = dynamic_cast<rtmp::RtmpConnection*>(&connection);
    if (!rtmp)
        return nullptr;
    auto both = std::make_shared<StreamWithMedia>();
    both->stream = rtmp::RtmpStream::create(*rtmp);
    both->media = std::make_unique<FlvStreamMedia>(*both->stream, m_scheduler ? *m_scheduler : rt().scheduler(),
                                                   m_sound ? *m_sound : rt().sound());
    return std::shared_ptr<IMediaStream>(both, both->stream.get());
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
