#pragma once
#include "Signal.h"
#include <QString>

namespace platform {

enum class PermissionStatus { NotDetermined, ShouldExplain, Unknown, Denied, Restricted, Granted };

// Runtime permissions, one name at a time ("android.permission.CAMERA", ...). The answer to a
// request arrives as a status text; "authorised" means granted.
class IPermissions {
public:
    virtual ~IPermissions() = default;
    virtual bool isSupported() const = 0;
    virtual void select(const QString& permissionName) = 0;
    virtual PermissionStatus status() const = 0; // of the selected name
    virtual void request() = 0;                  // the system's dialog for the selected name
    Signal<QString> statusChanged;
};

} // namespace platform
