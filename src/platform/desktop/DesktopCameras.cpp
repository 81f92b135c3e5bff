#include "DesktopCameras.h"
#include "DesktopCamera.h"
#include "platform/rtmp/FlvTestPatternCamera.h"
#include <QMediaDevices>

namespace platform {

DesktopCameras::DesktopCameras() : DesktopCameras(qEnvironmentVariable(kTestCameraVariable) == QLatin1String("1")) {}

DesktopCameras::DesktopCameras(bool testPattern) : m_testPattern(testPattern) {}

DesktopCameras::~DesktopCameras() = default;

QStringList DesktopCameras::names() const
{
    if (m_testPattern)
        return {QStringLiteral("0")};
    QStringList names;
    const qsizetype count = QMediaDevices::videoInputs().size();
    for (qsizetype i = 0; i < count; ++i)
        names.append(QString::number(i));
    return names;
}

std::shared_ptr<ICamera> DesktopCameras::camera(const QString& index)
{
    if (m_testPattern) {
        if (index != QLatin1String("0"))
            return nullptr;
        if (auto open = m_pattern.lock())
            return open;
        // It runs while it is held, as a device captures while it is open.
        auto pattern = std::shared_ptr<FlvTestPatternCamera>(new FlvTestPatternCamera(index));
        pattern->start();
        m_pattern = pattern;
        return pattern;
    }
    bool ok = false;
    const int i = index.toInt(&ok);
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    // Only the canonical spelling names a camera: "01" or " 1" is no index of the list.
    if (!ok || i < 0 || i >= devices.size() || QString::number(i) != index)
        return nullptr;
    if (auto open = m_open[index].lock(); open && open->device() == devices[i])
        return open;
    auto camera = std::make_shared<DesktopCamera>(index, devices[i]);
    m_open[index] = camera;
    return camera;
}

} // namespace platform
