// Puts the home station's values shared by all its views back to their start values between tests.
#include "ResetStatics.h"
#include "station/HomeStationAppState.h"
#include "station/SystemActivePublisherNormal.h"

namespace {
const bool registered = registerStaticReset([] {
    SystemActivePublisherNormal::resetStatics();
    HomeStationAppState::reset();
});
} // namespace
