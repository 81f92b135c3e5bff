// The hooks this library fills at the application's start, filled before any test of the
// executables that link it.
#include "TestHooks.h"
#include "account/AccountHooks.h"

namespace {
const bool registered = registerHookInstall([] { AccountHooks::install(); });
} // namespace
