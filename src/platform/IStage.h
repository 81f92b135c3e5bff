#pragma once
#include "Signal.h"

namespace platform {

enum class DeviceOrientation { Default, RotatedLeft, RotatedRight, UpsideDown, Unknown };

// The application's full-screen area and its orientation.
class IStage {
public:
    virtual ~IStage() = default;
    virtual int widthPx() const = 0;
    virtual int heightPx() const = 0;
    // Device pixels per stage pixel. The display density counts device pixels; a desktop that
    // scales its windows sizes the stage in pixels of its own.
    virtual double pixelRatio() const { return 1.0; }
    virtual bool autoOrients() const = 0;
    virtual void setAutoOrients(bool on) = 0;
    virtual void setDefaultOrientation() = 0;
    virtual DeviceOrientation deviceOrientation() const = 0;
    Signal<> resized;
    Signal<> orientationChanged;            // the screen turned
    Signal<DeviceOrientation> deviceOrientationChanged; // the device turned
};

} // namespace platform
