// Puts the update reminder back to its start values between tests.
#include "ResetStatics.h"
#include "core/HasToUpdate.h"

namespace {
const bool registered = registerStaticReset([] { HasToUpdate::reset(); });
} // namespace
