#pragma once
#include "IVideoSource.h"
#include <QString>
#include <QStringList>
#include <memory>

namespace platform {

class ICamera : public IVideoSource {
public:
    virtual QString name() const = 0;
    virtual void setMode(int width, int height, double fps) = 0;
    // bandwidth in bytes per second, 0 for no limit; quality 0..100
    virtual void setQuality(int bandwidth, int quality) = 0;
};

class ICameras {
public:
    virtual ~ICameras() = default;
    // The platform's camera list; a camera is named by its index as text ("0", "1", ...).
    virtual QStringList names() const = 0;
    virtual std::shared_ptr<ICamera> camera(const QString& index) = 0; // null when none
};

} // namespace platform
