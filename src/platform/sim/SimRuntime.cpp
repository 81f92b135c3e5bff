/*
 * Triggers the embedded assets' initialisation during construction and lets a test replay a
 * restart of storage.
 */
#include "SimRuntime.h"
#include "platform/assets/Assets.h"

namespace platform {

bool SimRuntime::registerAssets()
{
    initAssets();
    return true;
}

SimRuntime::SimRuntime() = default;

SimRuntime::~SimRuntime() = default;

void SimRuntime::reopenStorage()
{
    m_stores.reopen();
    m_credentials.reopen();
}

} // namespace platform
