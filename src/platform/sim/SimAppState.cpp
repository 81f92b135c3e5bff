/*
 * Sets the active flag before firing, so listeners that ask isActive() get the new state.
 */
#include "SimAppState.h"

namespace platform {

void SimAppState::activate()
{
    m_active = true;
    activated.fire();
}

void SimAppState::deactivate(const QString& reason)
{
    m_active = false;
    if (m_noticeSupported && !reason.isEmpty())
        appStateNotice.fire(reason);
    deactivated.fire();
}

bool SimAppState::backKey(bool keyDown)
{
    // Without a filter the key counts as not consumed.
    if (!m_backFilter)
        return false;
    auto filter = m_backFilter; // the filter may replace itself
    return filter(keyDown);
}

} // namespace platform
