/*
 * Holds the cameras in a vector whose positions double as their names, so camera "1" is slot 1.
 */
#include "SimCameras.h"
#include "SimCamera.h"
#include <algorithm>

namespace platform {

SimCameras::SimCameras() { setCount(2); }
SimCameras::~SimCameras() = default;

QStringList SimCameras::names() const
{
    QStringList out;
    for (std::size_t i = 0; i < m_cameras.size(); ++i)
        out << QString::number(i);
    return out;
}

std::shared_ptr<ICamera> SimCameras::camera(const QString& index)
{
    bool ok = false;
    const int i = index.toInt(&ok);
    // Text that is not a number, and a number out of range, both give null.
    return ok ? simCamera(i) : nullptr;
}

void SimCameras::setCount(int count)
{
    // Shrinking drops cameras from the end, growing adds null slots for the loop to fill. Going
    // from 2 to 1 and back keeps camera "0" but makes a new "1".
    m_cameras.resize(std::max(0, count));
    for (std::size_t i = 0; i < m_cameras.size(); ++i)
        if (!m_cameras[i])
            m_cameras[i] = std::make_shared<SimCamera>(QString::number(i));
}

std::shared_ptr<SimCamera> SimCameras::simCamera(int index) const
{
    if (index < 0 || index >= int(m_cameras.size()))
        return nullptr;
    return m_cameras[index];
}

} // namespace platform
