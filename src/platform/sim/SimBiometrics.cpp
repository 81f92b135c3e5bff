/*
 * Keeps one flag per biometric kind; support being off overrides both, without changing them.
 */
#include "SimBiometrics.h"

namespace platform {

bool SimBiometrics::canAuthenticate(BiometricKind kind) const
{
    return m_supported && (kind == BiometricKind::Fingerprint ? m_fingerprint : m_face);
}

void SimBiometrics::setCanAuthenticate(BiometricKind kind, bool on)
{
    (kind == BiometricKind::Fingerprint ? m_fingerprint : m_face) = on;
}

} // namespace platform
