#pragma once
#include "platform/IWallClock.h"

namespace platform {

class SimScheduler;

// Local time that moves with the virtual clock: the time set plus the virtual time since.
class SimWallClock : public IWallClock {
public:
    explicit SimWallClock(const SimScheduler& scheduler);
    QDateTime localNow() const override;

    // From now on localNow() is `local` plus the virtual time that passes after this call.
    void set(const QDateTime& local);

private:
    const SimScheduler& m_scheduler;
    QDateTime m_anchor;
    std::int64_t m_anchorMs = 0;
};

} // namespace platform
