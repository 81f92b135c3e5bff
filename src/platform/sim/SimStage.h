#pragma once
#include "platform/IStage.h"
#include <QList>

namespace platform {

// The full-screen area and orientation that a test sets.
class SimStage : public IStage {
public:
    int widthPx() const override { return m_width; }
    int heightPx() const override { return m_height; }
    double pixelRatio() const override { return m_pixelRatio; }
    void setPixelRatio(double ratio) { m_pixelRatio = ratio; }
    bool autoOrients() const override { return m_autoOrients; }
    void setAutoOrients(bool on) override;
    void setDefaultOrientation() override { ++m_defaultOrientationCalls; }
    DeviceOrientation deviceOrientation() const override { return m_orientation; }

    // Changes the size and fires resized (nothing fires when the size stays).
    void resize(int width, int height);
    // Sets the device orientation and fires deviceOrientationChanged.
    void turnDevice(DeviceOrientation orientation);
    // Turns the screen: swaps width and height, fires orientationChanged, then resized.
    void turnScreen();
    // Every setAutoOrients() value in order.
    const QList<bool>& autoOrientsCalls() const { return m_autoOrientsCalls; }
    // How often setDefaultOrientation() was called.
    int defaultOrientationCalls() const { return m_defaultOrientationCalls; }

private:
    int m_width = 1080;
    int m_height = 2220;
    double m_pixelRatio = 1.0;
    bool m_autoOrients = true;
    DeviceOrientation m_orientation = DeviceOrientation::Default;
    QList<bool> m_autoOrientsCalls;
    int m_defaultOrientationCalls = 0;
};

} // namespace platform
