#pragma once
#include "Signal.h"
#include <QString>

namespace platform {

enum class BiometricKind { Fingerprint, Face };

class IBiometrics {
public:
    virtual ~IBiometrics() = default;
    virtual bool isSupported() const = 0;
    virtual bool canAuthenticate(BiometricKind kind) const = 0;
    virtual void authenticate(BiometricKind kind, const QString& prompt) = 0;
    Signal<> succeeded;
    Signal<int> failed; // the platform's error code
};

} // namespace platform
