// Puts the process's screen-restore watch back to its start between tests.
#include "ResetStatics.h"
#include "core/ScreenRestoreWatch.h"

namespace {
const bool registered = registerStaticReset([] { ScreenRestoreWatch::reset(); });
} // namespace
