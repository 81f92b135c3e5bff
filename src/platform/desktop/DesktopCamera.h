#pragma once
// One camera of the machine: its pictures arrive from Qt Multimedia's capture, thinned out to
// the frame rate of the mode. The frame is kept as captured: an encoder takes its own planes
// where it has them, and it becomes a picture of the mode's size only when one is asked for.
#include "platform/ICamera.h"
#include <QCamera>
#include <QCameraDevice>
#include <QElapsedTimer>
#include <QMediaCaptureSession>
#include <QObject>
#include <QVideoFrame>
#include <QVideoSink>

namespace platform {

class DesktopCamera : public QObject, public ICamera {
    Q_OBJECT
public:
    DesktopCamera(QString name, const QCameraDevice& device);
    ~DesktopCamera() override;

    QString name() const override { return m_name; }
    void setMode(int width, int height, double fps) override;
    void setQuality(int bandwidth, int quality) override;
    CameraSettings settings() const override { return m_settings; }
    QImage currentFrame() const override;
    VideoPlanes currentPlanes() const override;

    const QCameraDevice& device() const { return m_device; }

private:
    void chooseFormat();
    void takeFrame(const QVideoFrame& frame);

    QString m_name;
    QCameraDevice m_device;
    CameraSettings m_settings;
    QCamera m_camera;
    QMediaCaptureSession m_session;
    QVideoSink m_sink;
    QVideoFrame m_frame;
    mutable QImage m_picture; // of the frame before, until one is made of this frame
    mutable bool m_pictureMade = false;
    mutable VideoPlanes m_planes;
    mutable bool m_planesMade = false;
    QElapsedTimer m_clock;
    double m_nextDueMs = -1;
};

} // namespace platform
