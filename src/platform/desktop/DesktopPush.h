#pragma once
#include "platform/IPush.h"

namespace platform {

// A desktop has no push service: every step is refused and no notice ever comes.
class DesktopPush : public IPush {
public:
    bool isSupported() const override { return false; }
    bool isServiceKindSupported() const override { return false; }
    bool setup(const PushServiceDescription&) override { return false; }
    void requestAuthorisation() override {}
    PushAuthorisation authorisationStatus() const override { return PushAuthorisation::Other; }
    void registerDevice() override {}
    void unregisterDevice() override {}
    QString deviceToken() const override { return {}; }
};

} // namespace platform
