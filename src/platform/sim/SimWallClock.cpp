/*
 * Local time is an anchor plus the virtual milliseconds since it was taken, so it stands still
 * while the scheduler does.
 */
#include "SimWallClock.h"
#include "SimScheduler.h"

namespace platform {

SimWallClock::SimWallClock(const SimScheduler& scheduler)
    : m_scheduler(scheduler)
    , m_anchor(QDate(2024, 3, 15), QTime(10, 30, 0), Qt::LocalTime)
{
}

QDateTime SimWallClock::localNow() const { return m_anchor.addMSecs(m_scheduler.nowMs() - m_anchorMs); }

void SimWallClock::set(const QDateTime& local)
{
    m_anchor = local.toLocalTime();
    m_anchorMs = m_scheduler.nowMs();
}

} // namespace platform
