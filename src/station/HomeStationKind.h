#pragma once
// The kinds of home station a receiver can be paired with, as the home station writes them into
// "homestationandroid". This home station writes the first two; the others come from home
// stations on other platforms.
#include <QString>
#include <optional>

class HomeStationKind {
public:
    enum class Device { AndroidTablet, AndroidPhone, AppleTablet, ApplePhone, Desktop };

    static inline const QString isAndroidTablet = QStringLiteral("isAndroidTablet");
    static inline const QString isAndroidPhone = QStringLiteral("isAndroidPhone");
    static inline const QString isAppleTablet = QStringLiteral("isAppleTablet");
    static inline const QString isApplePhone = QStringLiteral("isApplePhone");
    static inline const QString isDesktopHomeStation = QStringLiteral("isDesktopHomeStation");
    static inline const QString isDesktopHomeStationMac = QStringLiteral("isDesktopHomeStationMac");
    static inline const QString isDesktopHomeStationWin = QStringLiteral("isDesktopHomeStationWin");

    struct Info {
        Device device;
        QString analyticsScreen;
    };
    // What a value read from the slot means; none for a value outside the known set (of any type).
    static std::optional<Info> parse(const QVariant& value);
    // The value this device writes: the tablet kind on a tablet, else the phone kind.
    static QString forThisDevice();
};
