#pragma once
#include "platform/ICamera.h"

namespace platform {

// The cameras of this runtime (placeholder: none).
class SimCameras : public ICameras {
public:
    QStringList names() const override { return {}; }
    std::shared_ptr<ICamera> camera(const QString&) override { return nullptr; }
};

} // namespace platform
