/*
 * Answers a permission request through the scheduler with no delay, so that the listener is not
 * called from inside request().
 */
#include "DesktopPermissions.h"
#include "platform/IScheduler.h"

namespace platform {

DesktopPermissions::DesktopPermissions(IScheduler& scheduler)
    : m_scheduler(scheduler)
{
}

void DesktopPermissions::request()
{
    m_scheduler.singleShot(0, [this] { statusChanged.fire(QStringLiteral("authorised")); });
}

} // namespace platform
