// A process that ran both roles watches for the screen's restore once: one activation after a
// deactivation restores the screen once, not once per role.
#include "../station/HomeStationFixture.h"
#include "receiver/ReceiverStation.h"

namespace {

class ScreenRestoreWatchTest : public HomeStationFixture {};

TEST_F(ScreenRestoreWatchTest, AfterBothRolesRanOneActivationRestoresTheScreenOnce)
{
    open();
    GLOB::setIsPublisher(false);
    auto* receiver = new ReceiverStation();
    nav().pushView(receiver);
    layoutPass();
    sim().advance(ReceiverStation::startDelayMs);
    frames(nav().transitionFrames() + 1);

    sim().appState().deactivate();
    sim().appState().activate();
    EXPECT_EQ(sim().appState().restoreScreenCalls(), 1);
    sim().appState().activate();
    EXPECT_EQ(sim().appState().restoreScreenCalls(), 1) << "no deactivation in between";
}

} // namespace
