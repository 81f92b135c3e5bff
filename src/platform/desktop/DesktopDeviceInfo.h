#pragma once
#include "platform/IDeviceInfo.h"

namespace platform {

class DesktopPrivateStorage;
class ISecureRandom;

// Device information of a Linux desktop. Density and display height are both in device pixels,
// so that height over density gives inches as on a phone: the density is the scaling density
// (logical dots per inch times the device pixel ratio), not the monitor's measured one, which
// many monitors report wrongly and which says nothing about how large things are drawn.
class DesktopDeviceInfo : public IDeviceInfo {
public:
    DesktopDeviceInfo(DesktopPrivateStorage& storage, ISecureRandom& random);

    bool isSupported() const override { return true; }
    std::optional<int> densityDpi() const override;
    std::optional<int> displayHeightPx() const override;
    std::optional<QString> vendorDeviceId() const override;
    std::optional<QString> manufacturer() const override;
    std::optional<QString> model() const override;
    std::optional<QString> osName() const override;
    std::optional<QString> osVersion() const override;
    std::optional<QString> osApiLevel() const override;
    int densityClass() const override;
    QStringList preferredLanguages() const override;
    QString runtimeDescription() const override;

    static int densityClassFor(int dpi);

private:
    DesktopPrivateStorage& m_storage;
    ISecureRandom& m_random;
    mutable std::optional<QString> m_deviceId;
};

} // namespace platform
