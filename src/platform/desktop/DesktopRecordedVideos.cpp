/*
 * Builds recorded-video players that all borrow the same three services by reference, so those
 * services must outlive the factory and its players.
 */
#include "DesktopRecordedVideos.h"
#include "DesktopRecordedVideo.h"

namespace platform {

DesktopRecordedVideos::DesktopRecordedVideos(IWebRequests& web, IScheduler& scheduler, ISoundOutput& sound)
    : m_web(web)
    , m_scheduler(scheduler)
    , m_sound(sound)
{
}

std::shared_ptr<IRecordedVideo> DesktopRecordedVideos::createPlayer()
{
    return std::make_shared<DesktopRecordedVideo>(m_web, m_scheduler, m_sound);
}

} // namespace platform
