/*
 * Fills the device values from presets and sizes the stage to match.
 */
#include "SimDeviceInfo.h"
#include "SimStage.h"

namespace platform {
namespace {
int g_devices = 0;
}

SimDeviceInfo::SimDeviceInfo(SimStage& stage)
    : m_stage(stage)
    , m_deviceId(QStringLiteral("sim-device-%1").arg(++g_devices))
{
    // Needs m_deviceId already set, since the preset copies it into the values.
    phone();
}

int SimDeviceInfo::densityClass() const
{
    // An explicit class wins, even when the device is unsupported. Otherwise the phone preset
    // gives 480, and a missing or non-positive density gives 160.
    if (m_v.densityClass)
        return *m_v.densityClass;
    const auto dpi = densityDpi();
    return dpi && *dpi > 0 ? *dpi : 160;
}

void SimDeviceInfo::apply(int width, int height, int dpi, const QString& model)
{
    // Languages are carried over the reset; other changes made through values() are lost when a
    // preset is applied.
    const QStringList languages = m_v.preferredLanguages;
    m_v = Values{};
    m_v.preferredLanguages = languages;
    m_v.densityDpi = dpi;
    m_v.displayHeightPx = height;
    m_v.vendorDeviceId = m_deviceId;
    m_v.manufacturer = QStringLiteral("Simmaker");
    m_v.model = model;
    m_v.osName = QStringLiteral("SimOS");
    m_v.osVersion = QStringLiteral("13");
    m_v.osApiLevel = QStringLiteral("33");
    m_stage.resize(width, height);
}

void SimDeviceInfo::phone() { apply(1080, 2220, 480, QStringLiteral("SimPhone")); }

void SimDeviceInfo::tablet() { apply(1600, 2560, 320, QStringLiteral("SimTab")); }

void SimDeviceInfo::none()
{
    const QStringList languages = m_v.preferredLanguages;
    m_v = Values{};
    // With this off, given() returns nullopt even for values set afterwards.
    m_v.supported = false;
    m_v.preferredLanguages = languages;
}

} // namespace platform
