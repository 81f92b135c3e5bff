#pragma once
#include "Signal.h"
#include <QImage>

namespace platform {

// Something that gives pictures: a camera or a played stream. A video display shows the latest.
class IVideoSource {
public:
    virtual ~IVideoSource() = default;
    virtual QImage currentFrame() const = 0; // null until the first picture
    Signal<> frameChanged;
};

} // namespace platform
