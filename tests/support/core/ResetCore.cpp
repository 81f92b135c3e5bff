// Puts the core's static services back to their start values between tests.
#include "ResetStatics.h"
#include "core/AppSettings.h"
#include "core/FirebaseStats.h"
#include "core/GLOB.h"
#include "core/PermissionAndroid.h"
#include "core/RequestFailedNotice.h"

namespace {
const bool registered = registerStaticReset([] {
    GLOB::reset();
    FirebaseStats::reset();
    PermissionAndroid::reset();
    AppSettings::reset();
    RequestFailedNotice::reset();
});
} // namespace
