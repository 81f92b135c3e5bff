#pragma once
// A camera without a device: colour bars above, a moving square and changing grain below.
// Tests and benchmarks drive it frame by frame; start() runs it on the runtime's clock.
#include "platform/ICamera.h"
#include "platform/IScheduler.h"
#include <QColor>

namespace platform {

class FlvTestPatternCamera : public ICamera {
public:
    static constexpr int kBars = 8;

    explicit FlvTestPatternCamera(QString name = QStringLiteral("0"));
    ~FlvTestPatternCamera() override;

    QString name() const override { return m_name; }
    void setMode(int width, int height, double fps) override;
    void setQuality(int bandwidth, int quality) override;
    CameraSettings settings() const override { return m_settings; }
    QImage currentFrame() const override { return m_current; }

    // Draws the next picture, makes it current and tells the listeners.
    QImage nextFrame();
    int frameCount() const { return m_index; }

    void start();
    void stop();

    // The picture of frame `index` at this size, without changing the camera.
    static QImage render(int width, int height, int index);
    static QColor barColour(int bar);

private:
    QString m_name;
    CameraSettings m_settings;
    QImage m_current;
    int m_index = 0;
    TimerId m_timer = 0;
};

} // namespace platform
