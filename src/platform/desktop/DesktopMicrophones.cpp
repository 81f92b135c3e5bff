/*
 * Gives each caller a microphone handle of its own, all attached to the one audio input this
 * object owns.
 */
#include "DesktopMicrophones.h"
#include "DesktopAudioInput.h"
#include "DesktopMicrophone.h"

namespace platform {

DesktopMicrophones::DesktopMicrophones(IScheduler& scheduler)
    : m_scheduler(scheduler)
    , m_input(std::make_unique<DesktopAudioInput>())
{
}

// Defined here, where DesktopAudioInput is a complete type, as the unique_ptr needs that to delete
// it.
DesktopMicrophones::~DesktopMicrophones() = default;

bool DesktopMicrophones::hasMicrophone() const
{
    return DesktopAudioInput::available();
}

std::shared_ptr<IMicrophone> DesktopMicrophones::defaultMicrophone()
{
    if (!hasMicrophone())
        return nullptr;
    auto handle = std::make_shared<DesktopMicrophone>(m_scheduler);
    m_input->attach(handle);
    return handle;
}

} // namespace platform
