/*
 * Reads the system's clock and gives the time in local time.
 */
#include "DesktopWallClock.h"

namespace platform {

QDateTime DesktopWallClock::localNow() const { return QDateTime::currentDateTime(); }

} // namespace platform
