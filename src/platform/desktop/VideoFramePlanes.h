#pragma once
// A captured frame's own planes, for an encoder to take as they are.
#include "platform/VideoPlanes.h"
#include <QVideoFrame>

namespace platform {

// The planes of `frame`, cropped about its centre to the shape of `mode` (the size is left to
// the encoder): null when its layout is not one the planes carry, when its samples use the full
// range, or when it must be turned or mirrored before it is shown. The frame stays mapped while
// the planes are held.
VideoPlanes framePlanes(const QVideoFrame& frame, QSize mode);

} // namespace platform
