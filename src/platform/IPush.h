#pragma once
#include "Signal.h"
#include <QList>
#include <QString>

namespace platform {

enum class PushAuthorisation { Granted, NotDetermined, Denied, Other };
enum class PushRegistrationEvent { Succeeded, Failed, Changed, Registering, Unregistered };

struct PushChannel {
    QString id;
    QString name;
    QString soundAsset;
    enum class Importance { Default, High } importance = Importance::Default;
};

struct PushServiceDescription {
    QString applicationId;
    bool showWhileActive = true;
    QList<PushChannel> channels;
};

// Push notifications. Every operation reports failure by its result or by the notices below,
// never by an exception.
class IPush {
public:
    virtual ~IPush() = default;
    virtual bool isSupported() const = 0;
    virtual bool isServiceKindSupported() const = 0;
    virtual bool setup(const PushServiceDescription& description) = 0; // false when it failed
    virtual void requestAuthorisation() = 0;
    virtual PushAuthorisation authorisationStatus() const = 0;
    virtual void registerDevice() = 0;
    virtual void unregisterDevice() = 0;
    virtual QString deviceToken() const = 0; // "" when none

    Signal<> authorisationChanged;
    Signal<PushRegistrationEvent> registration;
    Signal<QString> registrationError;
    Signal<QString> notificationReceived;
    Signal<QString> notificationSelected;
    Signal<QString> notificationAction;
};

} // namespace platform
