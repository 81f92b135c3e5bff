#pragma once
#include "platform/IPush.h"
#include <QStringList>
#include <optional>

namespace platform {

// Push notifications that a test drives: it sets the token and the authorisation and fires the
// notices (the signals themselves) in whatever order the case needs.
class SimPush : public IPush {
public:
    bool isSupported() const override { return m_supported; }
    bool isServiceKindSupported() const override { return m_kindSupported; }
    bool setup(const PushServiceDescription& description) override;
    void requestAuthorisation() override { m_calls << QStringLiteral("requestAuthorisation"); }
    PushAuthorisation authorisationStatus() const override { return m_authorisation; }
    void registerDevice() override { m_calls << QStringLiteral("registerDevice"); }
    void unregisterDevice() override { m_calls << QStringLiteral("unregisterDevice"); }
    QString deviceToken() const override { return m_token; }

    // Whether the device has push notifications at all, and the service kind the application asks for.
    void setSupported(bool on) { m_supported = on; }
    void setServiceKindSupported(bool on) { m_kindSupported = on; }
    // setup() returns false from now on (or works again).
    void setSetupFails(bool on) { m_setupFails = on; }
    void setToken(const QString& token) { m_token = token; }
    void setAuthorisation(PushAuthorisation a) { m_authorisation = a; }
    // The calls made, by name ("setup", "requestAuthorisation", "registerDevice", "unregisterDevice").
    const QStringList& calls() const { return m_calls; }
    // The last description given to setup().
    const std::optional<PushServiceDescription>& description() const { return m_description; }

private:
    bool m_supported = true;
    bool m_kindSupported = true;
    bool m_setupFails = false;
    QString m_token;
    PushAuthorisation m_authorisation = PushAuthorisation::NotDetermined;
    QStringList m_calls;
    std::optional<PushServiceDescription> m_description;
};

} // namespace platform
