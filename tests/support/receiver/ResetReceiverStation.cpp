// Puts the receiver role's watch on the application state back to its start between tests.
#include "ResetStatics.h"
#include "receiver/ReceiverAppState.h"

namespace {
const bool registered = registerStaticReset([] { ReceiverAppState::reset(); });
} // namespace
