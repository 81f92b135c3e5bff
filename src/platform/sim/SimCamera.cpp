/*
 * Picks the picture a simulated camera shows: planes first, then a set frame, else a plain fill in
 * the mode's size.
 */
#include "SimCamera.h"
#include <QColor>

namespace platform {

SimCamera::SimCamera(const QString& index) : m_index(index) {}

QImage SimCamera::currentFrame() const
{
    ++m_frameReads;
    if (!m_planes.isNull())
        return m_planes.toImage();
    if (!m_frame.isNull())
        return m_frame;
    QImage plain(m_width, m_height, QImage::Format_RGB32);
    // each camera its own colour, so a test can tell which one a picture came from
    plain.fill(m_index == QLatin1String("1") ? QColor(40, 90, 200) : QColor(200, 90, 40));
    return plain;
}

void SimCamera::setMode(int width, int height, double fps)
{
    // A zero or negative side keeps its old value: setMode(0, 240, 15) on a 160x120 camera gives
    // 160x240.
    m_width = width > 0 ? width : m_width;
    m_height = height > 0 ? height : m_height;
    m_fps = fps;
    // Only the plain picture depends on the mode, so a set frame or planes stay unchanged and
    // nothing fires.
    if (m_frame.isNull() && m_planes.isNull())
        frameChanged.fire();
}

void SimCamera::setQuality(int bandwidth, int quality)
{
    m_bandwidth = bandwidth;
    m_quality = quality;
}

void SimCamera::setFrame(const QImage& frame)
{
    m_frame = frame;
    // Planes take precedence in currentFrame(), so they must be dropped for the new frame to show.
    m_planes = {};
    frameChanged.fire();
}

void SimCamera::setPlanes(const VideoPlanes& planes)
{
    m_planes = planes;
    m_frame = {};
    frameChanged.fire();
}

} // namespace platform
