#pragma once
#include "SimRecordedVideo.h"
#include <memory>
#include <vector>

namespace platform {

// Makes simulated recorded-video players and keeps them for the test to drive.
class SimRecordedVideos : public IRecordedVideos {
public:
    std::shared_ptr<IRecordedVideo> createPlayer() override;

    // Every player made, in order (kept alive for the test).
    const std::vector<std::shared_ptr<SimRecordedVideo>>& players() const { return m_players; }
    // The player made last; null when none.
    SimRecordedVideo* last() const { return m_players.empty() ? nullptr : m_players.back().get(); }

private:
    std::vector<std::shared_ptr<SimRecordedVideo>> m_players;
};

} // namespace platform
