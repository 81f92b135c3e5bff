#pragma once
#include "platform/IPermissions.h"

namespace platform {

class IScheduler;

// A desktop asks for no runtime permissions: everything is granted, and a request is answered
// "authorised" shortly afterwards, as a device's dialog would be.
class DesktopPermissions : public IPermissions {
public:
    explicit DesktopPermissions(IScheduler& scheduler);

    bool isSupported() const override { return true; }
    void select(const QString& permissionName) override { m_selected = permissionName; }
    PermissionStatus status() const override { return PermissionStatus::Granted; }
    void request() override;

private:
    IScheduler& m_scheduler;
    QString m_selected;
};

} // namespace platform
