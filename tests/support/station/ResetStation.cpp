// Puts the station's static services back to their start values between tests.
#include "ResetStatics.h"
#include "station/RED5.h"
#include "station/SoundsController.h"

namespace {
const bool registered = registerStaticReset([] {
    RED5::reset();
    SoundsController::reset();
});
} // namespace
