#include "DesktopCamera.h"
#include "VideoFramePlanes.h"
#include <QVideoFrame>
#include <algorithm>
#include <cmath>

namespace platform {

DesktopCamera::DesktopCamera(QString name, const QCameraDevice& device)
    : m_name(std::move(name))
    , m_device(device)
    , m_camera(device)
{
    m_session.setCamera(&m_camera);
    m_session.setVideoSink(&m_sink);
    // The sink may report from the capture thread; the context object brings each picture to
    // the event thread.
    connect(&m_sink, &QVideoSink::videoFrameChanged, this, &DesktopCamera::takeFrame);
    chooseFormat();
    m_camera.start();
}

DesktopCamera::~DesktopCamera()
{
    m_camera.stop();
}

void DesktopCamera::setMode(int width, int height, double fps)
{
    m_settings.width = std::max(width, 16);
    m_settings.height = std::max(height, 16);
    m_settings.fps = fps > 0 ? fps : m_settings.fps;
    // The frame held is shaped to the new mode when next asked for.
    m_pictureMade = false;
    m_planesMade = false;
    chooseFormat();
}

void DesktopCamera::setQuality(int bandwidth, int quality)
{
    m_settings.bandwidth = std::max(bandwidth, 0);
    m_settings.quality = std::clamp(quality, 0, 100);
}

// The capture format nearest the mode: the smallest that covers its size (else the largest
// there is) among those fast enough, so that scaling only ever shrinks.
void DesktopCamera::chooseFormat()
{
    const QList<QCameraFormat> formats = m_device.videoFormats();
    if (formats.isEmpty())
        return;
    auto area = [](const QCameraFormat& f) { return qint64(f.resolution().width()) * f.resolution().height(); };
    auto covers = [this](const QCameraFormat& f) {
        return f.resolution().width() >= m_settings.width && f.resolution().height() >= m_settings.height;
    };
    auto better = [&](const QCameraFormat& a, const QCameraFormat& b) {
        const bool fastA = a.maxFrameRate() + 0.5 >= m_settings.fps;
        const bool fastB = b.maxFrameRate() + 0.5 >= m_settings.fps;
        if (fastA != fastB)
            return fastA;
        if (covers(a) != covers(b))
            return covers(a);
        return covers(a) ? area(a) < area(b) : area(a) > area(b);
    };
    const QCameraFormat best = *std::min_element(formats.begin(), formats.end(), better);
    if (best != m_camera.cameraFormat())
        m_camera.setCameraFormat(best);
}

void DesktopCamera::takeFrame(const QVideoFrame& frame)
{
    if (!frame.isValid())
        return;
    // Pictures are due on a fixed beat of the mode's rate, not a fixed gap after the last one
    // taken: a 30-per-second capture thinned to 12 then gives 12, not 10.
    const double interval = 1000.0 / m_settings.fps;
    if (!m_clock.isValid())
        m_clock.start();
    const double now = double(m_clock.elapsed());
    if (m_nextDueMs >= 0 && now < m_nextDueMs)
        return;
    m_nextDueMs = (m_nextDueMs < 0 || now - m_nextDueMs > interval) ? now + interval : m_nextDueMs + interval;
    m_frame = frame;
    m_pictureMade = false;
    m_planesMade = false;
    m_planes = {};
    frameChanged();
}

QImage DesktopCamera::currentFrame() const
{
    if (m_pictureMade || !m_frame.isValid())
        return m_picture;
    m_pictureMade = true;
    QImage image = m_frame.toImage();
    if (image.isNull())
        return m_picture;
    const QSize mode(m_settings.width, m_settings.height);
    if (image.size() != mode) {
        // Fill the mode and crop the overhang, so that the picture is never distorted.
        image = image.scaled(mode, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        image = image.copy((image.width() - mode.width()) / 2, (image.height() - mode.height()) / 2, mode.width(),
                           mode.height());
    }
    m_picture = image.convertToFormat(QImage::Format_RGB32);
    return m_picture;
}

VideoPlanes DesktopCamera::currentPlanes() const
{
    if (!m_planesMade) {
        m_planesMade = true;
        m_planes = framePlanes(m_frame, QSize(m_settings.width, m_settings.height));
    }
    return m_planes;
}

} // namespace platform
