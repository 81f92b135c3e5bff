#pragma once
#include "platform/IBiometrics.h"
#include <vector>

namespace platform {

// Biometric unlock with capabilities a test sets; the test answers by firing succeeded or failed.
class SimBiometrics : public IBiometrics {
public:
    struct Request {
        BiometricKind kind;
        QString prompt;
    };

    bool isSupported() const override { return m_supported; }
    bool canAuthenticate(BiometricKind kind) const override;
    void authenticate(BiometricKind kind, const QString& prompt) override { m_requests.push_back({kind, prompt}); }

    // Unsupported at first; set what the device offers.
    void setSupported(bool on) { m_supported = on; }
    void setCanAuthenticate(BiometricKind kind, bool on);
    // Every authenticate() call in order.
    const std::vector<Request>& requests() const { return m_requests; }

private:
    bool m_supported = false;
    bool m_fingerprint = false;
    bool m_face = false;
    std::vector<Request> m_requests;
};

} // namespace platform
