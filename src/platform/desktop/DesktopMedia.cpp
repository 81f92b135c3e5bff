#include "DesktopMedia.h"

namespace platform {

std::shared_ptr<IMediaConnection> DesktopMedia::createConnection() { return nullptr; }
std::shared_ptr<IMediaStream> DesktopMedia::createStream(IMediaConnection&) { return nullptr; }
std::shared_ptr<IRemoteSharedObject> DesktopMedia::sharedObject(const QString&, const QString&, bool) { return nullptr; }

} // namespace platform
