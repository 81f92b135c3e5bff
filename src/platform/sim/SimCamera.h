#pragma once
#include "platform/ICamera.h"

namespace platform {

// A simulated camera: gives a plain picture of its mode's size until a test hands it another.
class SimCamera : public ICamera {
public:
    explicit SimCamera(const QString& index);

    QImage currentFrame() const override;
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

private:
    QString m_index;
    int m_width = 160;
    int m_height = 120;
    double m_fps = 15;
    int m_bandwidth = 16384;
    int m_quality = 0;
    QImage m_frame;
};

} // namespace platform
