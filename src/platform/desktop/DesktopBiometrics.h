#pragma once
#include "platform/IBiometrics.h"

namespace platform {

// No biometric unlock on a desktop; authenticate() is never answered, as callers check first.
class DesktopBiometrics : public IBiometrics {
public:
    bool isSupported() const override { return false; }
    bool canAuthenticate(BiometricKind) const override { return false; }
    void authenticate(BiometricKind, const QString&) override {}
};

} // namespace platform
