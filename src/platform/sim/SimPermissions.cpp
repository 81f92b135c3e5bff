/*
 * Queues permission requests until a test answers them, oldest first, whichever permission is
 * selected by then.
 */
#include "SimPermissions.h"

namespace platform {
namespace {
PermissionStatus fromText(const QString& text)
{
    // The match is exact and case-sensitive; other text becomes Unknown.
    if (text == QLatin1String("authorised"))
        return PermissionStatus::Granted;
    if (text == QLatin1String("denied"))
        return PermissionStatus::Denied;
    if (text == QLatin1String("restricted"))
        return PermissionStatus::Restricted;
    if (text == QLatin1String("shouldExplain"))
        return PermissionStatus::ShouldExplain;
    if (text == QLatin1String("notDetermined"))
        return PermissionStatus::NotDetermined;
    return PermissionStatus::Unknown;
}
} // namespace

void SimPermissions::request()
{
    m_requests << m_selected;
    m_pending.push_back(m_selected);
}

bool SimPermissions::answer(const QString& statusText)
{
    if (m_pending.empty())
        return false;
    const QString name = m_pending.front();
    m_pending.pop_front();
    // Stored before the signal fires, so the new status is in place when listeners run. They
    // receive the original text, not the converted value.
    m_status.insert(name, fromText(statusText));
    statusChanged.fire(statusText);
    return true;
}

} // namespace platform
