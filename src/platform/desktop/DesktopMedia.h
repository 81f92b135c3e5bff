#pragma once
#include "platform/IMedia.h"
#include <QHash>
#include <QPair>
#include <QSslConfiguration>
#include <optional>

namespace platform {

class IScheduler;
class ISoundOutput;

// The media client of this runtime: our RTMP client over TCP (over TLS for rtmps, trusting what
// the web requests trust), each stream with its codecs.
class DesktopMedia : public IMedia {
public:
    // Null takes the installed runtime's scheduler and sound output when a stream is made.
    explicit DesktopMedia(IScheduler* scheduler = nullptr, ISoundOutput* sound = nullptr);

    std::shared_ptr<IMediaConnection> createConnection() override;
    // null when the connection is not one of ours
    std::shared_ptr<IMediaStream> createStream(IMediaConnection& connection) override;
    std::shared_ptr<IRemoteSharedObject> sharedObject(const QString& name, const QString& uri,
                                                      bool persistent) override;

private:
    IScheduler* m_scheduler;
    ISoundOutput* m_sound;
    std::optional<QSslConfiguration> m_tls;
    QHash<QPair<QString, QString>, std::shared_ptr<IRemoteSharedObject>> m_sharedObjects;
};

} // namespace platform
