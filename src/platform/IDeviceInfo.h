#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// Device information and display metrics. A value the device does not give is std::nullopt;
// isSupported() false means none is given.
class IDeviceInfo {
public:
    virtual ~IDeviceInfo() = default;
    virtual bool isSupported() const = 0;
    virtual std::optional<int> densityDpi() const = 0;          // for scaling, e.g. 480
    virtual std::optional<int> displayHeightPx() const = 0;
    virtual std::optional<QString> vendorDeviceId() const = 0;  // stable, scoped to the vendor
    virtual std::optional<QString> manufacturer() const = 0;
    virtual std::optional<QString> model() const = 0;
    virtual std::optional<QString> osName() const = 0;
    virtual std::optional<QString> osVersion() const = 0;
    virtual std::optional<QString> osApiLevel() const = 0;
    // The screen-density class the skins choose pictures by: 320, 240 or another.
    virtual int densityClass() const = 0;
    // The system's preferred languages, first the most preferred ("fr-CA", "de_DE", ...).
    virtual QStringList preferredLanguages() const = 0;
    // The toolkit's name and version, the operating system and the processor architecture.
    virtual QString runtimeDescription() const = 0;
};

} // namespace platform
