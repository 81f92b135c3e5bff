/*
 * Serves either the machine's cameras or a single generated test pattern named "0", as fixed at
 * construction. In test mode names() and camera() return before devices() is reached, so they
 * leave the real cameras alone.
 */
#include "DesktopCameras.h"
#include "DesktopMultimedia.h"
#include "platform/rtmp/FlvTestPatternCamera.h"

namespace platform {

// Only the exact value "1" selects the pattern; unset or anything else means real cameras.
DesktopCameras::DesktopCameras() : DesktopCameras(qEnvironmentVariable(kTestCameraVariable) == QLatin1String("1")) {}

DesktopCameras::DesktopCameras(bool testPattern) : m_testPattern(testPattern) {}

DesktopCameras::~DesktopCameras() = default;

ICameras& DesktopCameras::devices() const
{
    // Fetched on first use and kept for later calls.
    if (!m_devices)
        m_devices = DesktopMultimedia::instance().cameras();
    return *m_devices;
}

QStringList DesktopCameras::names() const
{
    if (m_testPattern)
        return {QStringLiteral("0")};
    return devices().names();
}

std::shared_ptr<ICamera> DesktopCameras::camera(const QString& index)
{
    if (m_testPattern) {
        if (index != QLatin1String("0"))
            return nullptr;
        // Callers that overlap share one running pattern; after the last lets go, the next call
        // starts a new one.
        if (auto open = m_pattern.lock())
            return open;
        // It runs while it is held, as a device captures while it is open.
        auto pattern = std::shared_ptr<FlvTestPatternCamera>(new FlvTestPatternCamera(index));
        pattern->start();
        m_pattern = pattern;
        return pattern;
    }
    return devices().camera(index);
}

} // namespace platform
