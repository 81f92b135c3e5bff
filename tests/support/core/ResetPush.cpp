// The push set-up remembers the service it listens to; each test's runtime brings a new one.
#include "ResetStatics.h"
#include "core/OneSignalConfig.h"

namespace {
const bool registered = registerStaticReset([] { OneSignalConfig::reset(); });
} // namespace
