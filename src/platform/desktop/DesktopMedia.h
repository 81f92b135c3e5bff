#pragma once
#include "platform/IMedia.h"

namespace platform {

// The media client of this runtime (placeholder: connections never connect).
class DesktopMedia : public IMedia {
public:
    std::shared_ptr<IMediaConnection> createConnection() override;
    std::shared_ptr<IMediaStream> createStream(IMediaConnection& connection) override;
    std::shared_ptr<IRemoteSharedObject> sharedObject(const QString& name, const QString& uri,
                                                      bool persistent) override;
};

} // namespace platform
