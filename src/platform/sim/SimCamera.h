#pragma once
#include "platform/ICamera.h"

namespace platform {

// A simulated camera: gives a plain picture of its mode's size until a test hands it another,
// as a picture or as planes (then the picture is made from the planes when asked for).
class SimCamera : public ICamera {
public:
    explicit SimCamera(const QString& index);

    QImage currentFrame() const override;
    VideoPlanes currentPlanes() const override { return m_planes; }
    QString name() const override { return m_index; }
    void setMode(int width, int height, double fps) override;
    void setQuality(int bandwidth, int quality) override;

    int width() const { return m_width; }
    int height() const { return m_height; }
    double fps() const { return m_fps; }
    int bandwidth() const { return m_bandwidth; }
    int quality() const { return m_quality; }
    // The next picture; a null picture goes back to the plain one.
    void setFrame(const QImage& frame);
    // The next picture as planes; null planes go back to the plain picture.
    void setPlanes(const VideoPlanes& planes);
    // How often the picture was asked for: a consumer that takes the planes needs none.
    int frameReads() const { return m_frameReads; }

private:
    QString m_index;
    int m_width = 160;
    int m_height = 120;
    double m_fps = 15;
    int m_bandwidth = 16384;
    int m_quality = 0;
    QImage m_frame;
    VideoPlanes m_planes;
    mutable int m_frameReads = 0;
};

} // namespace platform
