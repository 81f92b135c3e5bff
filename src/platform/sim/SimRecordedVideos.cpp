/*
 * Creates players and shares ownership, so each outlives the application's own pointer.
 */
#include "SimRecordedVideos.h"

namespace platform {

std::shared_ptr<IRecordedVideo> SimRecordedVideos::createPlayer()
{
    auto player = std::make_shared<SimRecordedVideo>();
    m_players.push_back(player);
    return player;
}

} // namespace platform
