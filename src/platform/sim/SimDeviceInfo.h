#pragma once
#include "platform/IDeviceInfo.h"

namespace platform {

class SimStage;

// Device information from a preset, every value settable. Applying a preset also gives the stage
// the preset's size. Each instance has a device id of its own, so two runtimes are two devices;
// the id's text depends on how many runtimes came before, so tests read it rather than spell it.
class SimDeviceInfo : public IDeviceInfo {
public:
    struct Values {
        bool supported = true;
        std::optional<int> densityDpi;
        std::optional<int> displayHeightPx;
        std::optional<QString> vendorDeviceId;
        std::optional<QString> manufacturer;
        std::optional<QString> model;
        std::optional<QString> osName;
        std::optional<QString> osVersion;
        std::optional<QString> osApiLevel;
        std::optional<int> densityClass; // unset: the density itself, 160 without one
        QStringList preferredLanguages{QStringLiteral("en-US")};
        QString runtimeDescription = QStringLiteral("Qt 6 Sim 1.0 x86_64");
    };

    explicit SimDeviceInfo(SimStage& stage);

    bool isSupported() const override { return m_v.supported; }
    std::optional<int> densityDpi() const override { return given(m_v.densityDpi); }
    std::optional<int> displayHeightPx() const override { return given(m_v.displayHeightPx); }
    std::optional<QString> vendorDeviceId() const override { return given(m_v.vendorDeviceId); }
    std::optional<QString> manufacturer() const override { return given(m_v.manufacturer); }
    std::optional<QString> model() const override { return given(m_v.model); }
    std::optional<QString> osName() const override { return given(m_v.osName); }
    std::optional<QString> osVersion() const override { return given(m_v.osVersion); }
    std::optional<QString> osApiLevel() const override { return given(m_v.osApiLevel); }
    int densityClass() const override;
    QStringList preferredLanguages() const override { return m_v.preferredLanguages; }
    QString runtimeDescription() const override { return m_v.runtimeDescription; }

    // A phone: stage 1080x2220 at 480 dpi (the preset at start).
    void phone();
    // A tablet: stage 1600x2560 at 320 dpi.
    void tablet();
    // No device information at all: isSupported false, every value nullopt; the stage keeps its size.
    void none();
    // Every value, to change any of them: device().values().manufacturer = "samsung".
    Values& values() { return m_v; }

private:
    template <typename T>
    std::optional<T> given(const std::optional<T>& v) const { return m_v.supported ? v : std::nullopt; }
    void apply(int width, int height, int dpi, const QString& model);

    SimStage& m_stage;
    QString m_deviceId;
    Values m_v;
};

} // namespace platform
