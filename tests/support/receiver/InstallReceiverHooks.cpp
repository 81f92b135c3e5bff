// The hooks this library fills at the application's start, filled before any test of the
// executables that link it.
#include "TestHooks.h"
#include "receiver/ReceiverHooks.h"

namespace {
const bool registered = registerHookInstall([] { ReceiverHooks::install(); });
} // namespace
