#pragma once
// The machine's cameras as Qt Multimedia lists them. A camera is opened when it is first taken
// and closed when the last holder lets it go; taking it again meanwhile gives the same one.
#include "platform/ICamera.h"
#include <QString>
#include <map>
#include <memory>

namespace platform {

class DesktopCamera;

class DesktopDeviceCameras : public ICameras {
public:
    QStringList names() const override;
    std::shared_ptr<ICamera> camera(const QString& index) override;

private:
    std::map<QString, std::weak_ptr<DesktopCamera>> m_open;
};

} // namespace platform
