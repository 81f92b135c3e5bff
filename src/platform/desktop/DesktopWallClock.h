/*
 * The desktop's wall clock, reached by callers through the IWallClock interface.
 */
#pragma once
#include "platform/IWallClock.h"

namespace platform {

class DesktopWallClock : public IWallClock {
public:
    QDateTime localNow() const override;
};

} // namespace platform
