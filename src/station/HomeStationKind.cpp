/*
 * Maps the text a home station stores about itself to a device class and an analytics screen name.
 * parse matches whole texts, case included; forThisDevice yields only the two Android texts.
 */
#include "HomeStationKind.h"
#include "core/GLOB.h"
#include <QVariant>

std::optional<HomeStationKind::Info> HomeStationKind::parse(const QVariant& value)
{
    // The type is tested before toString, which would also convert numbers and booleans.
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString v = value.toString();
    if (v == isAndroidTablet)
        return Info{Device::AndroidTablet, QStringLiteral("VerUzor_AndroidTablet")};
    if (v == isAndroidPhone)
        return Info{Device::AndroidPhone, QStringLiteral("VerUzor_AndroidPhone")};
    if (v == isAppleTablet)
        return Info{Device::AppleTablet, QStringLiteral("VerUzor_iPad")};
    if (v == isApplePhone)
        return Info{Device::ApplePhone, QStringLiteral("VerUzor_iPhone")};
    // The three desktop texts share one Device value and differ only in the screen name, so Device
    // alone cannot tell Mac from Windows.
    if (v == isDesktopHomeStation)
        return Info{Device::Desktop, QStringLiteral("VerUzor_Desktop")};
    if (v == isDesktopHomeStationMac)
        return Info{Device::Desktop, QStringLiteral("VerUzor_Mac")};
    if (v == isDesktopHomeStationWin)
        return Info{Device::Desktop, QStringLiteral("VerUzor_Win")};
    return std::nullopt;
}

QString HomeStationKind::forThisDevice()
{
    return GLOB::getIstablet() ? isAndroidTablet : isAndroidPhone;
}
