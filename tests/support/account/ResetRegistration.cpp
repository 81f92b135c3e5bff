// Puts the registration and the password reset back to their start values between tests.
#include "ResetStatics.h"
#include "account/PasswordReset.h"
#include "account/VerificationCodeCreation.h"

namespace {
const bool registered = registerStaticReset([] {
    VerificationCodeCreation::reset();
    PasswordReset::reset();
});
} // namespace
