#include "SimMedia.h"

namespace platform {

std::shared_ptr<IMediaConnection> SimMedia::createConnection() { return nullptr; }
std::shared_ptr<IMediaStream> SimMedia::createStream(IMediaConnection&) { return nullptr; }
std::shared_ptr<IRemoteSharedObject> SimMedia::sharedObject(const QString&, const QString&, bool) { return nullptr; }

} // namespace platform
