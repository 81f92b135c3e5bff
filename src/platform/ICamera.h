#pragma once
#include "IVideoSource.h"
#include "VideoPlanes.h"
#include <QString>
#include <QStringList>
#include <memory>

namespace platform {

// What setMode and setQuality last asked of a camera; a publishing stream encodes with it.
struct CameraSettings {
    int width = 640;
    int height = 480;
    double fps = 12;
    int bandwidth = 0; // bytes per second, 0 for no limit
    int quality = 75;  // 0..100
};

class ICamera : public IVideoSource {
public:
    virtual QString name() const = 0;
    virtual void setMode(int width, int height, double fps) = 0;
    // bandwidth in bytes per second, 0 for no limit; quality 0..100
    virtual void setQuality(int bandwidth, int quality) = 0;
    // A camera that keeps no settings of its own reports the defaults above.
    virtual CameraSettings settings() const { return {}; }
    // The current picture in the camera's own layout, when it has one an encoder can take: null
    // otherwise, and then currentFrame() is the picture. Either is of the mode's shape; the
    // planes may still be of another size.
    virtual VideoPlanes currentPlanes() const { return {}; }
};

class ICameras {
public:
    virtual ~ICameras() = default;
    // The platform's camera list; a camera is named by its index as text ("0", "1", ...).
    virtual QStringList names() const = 0;
    virtual std::shared_ptr<ICamera> camera(const QString& index) = 0; // null when none
};

} // namespace platform
