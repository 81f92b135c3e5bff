/*
 * Logs setup() and keeps its description even when told to fail.
 */
#include "SimPush.h"

namespace platform {

bool SimPush::setup(const PushServiceDescription& description)
{
    m_calls << QStringLiteral("setup");
    m_description = description;
    return !m_setupFails;
}

} // namespace platform
