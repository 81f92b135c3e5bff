/*
 * Names cameras by their position in Qt's current list of video inputs and shares one open object
 * per name through weak pointers.
 */
#include "DesktopDeviceCameras.h"
#include "DesktopCamera.h"
#include <QMediaDevices>

namespace platform {

QStringList DesktopDeviceCameras::names() const
{
    QStringList names;
    const qsizetype count = QMediaDevices::videoInputs().size();
    for (qsizetype i = 0; i < count; ++i)
        names.append(QString::number(i));
    return names;
}

std::shared_ptr<ICamera> DesktopDeviceCameras::camera(const QString& index)
{
    bool ok = false;
    const int i = index.toInt(&ok);
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    // Only the canonical spelling names a camera: "01" or " 1" is no index of the list.
    if (!ok || i < 0 || i >= devices.size() || QString::number(i) != index)
        return nullptr;
    // Positions shift when a camera is unplugged, so "0" may now mean another device: the open
    // object is reused only while its device still matches.
    if (auto open = m_open[index].lock(); open && open->device() == devices[i])
        return open;
    auto camera = std::make_shared<DesktopCamera>(index, devices[i]);
    m_open[index] = camera;
    return camera;
}

} // namespace platform
