#pragma once
#include <QDateTime>

namespace platform {

// The wall clock in local time (activity time stamps, "last activity" labels).
class IWallClock {
public:
    virtual ~IWallClock() = default;
    virtual QDateTime localNow() const = 0;
};

} // namespace platform
