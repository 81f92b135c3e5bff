/*
 * Each new value is stored before its signal fires, so a listener that reads the stage back
 * already sees it.
 */
#include "SimStage.h"

namespace platform {

void SimStage::setAutoOrients(bool on)
{
    m_autoOrients = on;
    m_autoOrientsCalls << on;
}

void SimStage::resize(int width, int height)
{
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    resized.fire();
}

void SimStage::turnDevice(DeviceOrientation orientation)
{
    m_orientation = orientation;
    deviceOrientationChanged.fire(orientation);
}

void SimStage::turnScreen()
{
    // From 1080 by 2220 to 2220 by 1080.
    std::swap(m_width, m_height);
    orientationChanged.fire();
    resized.fire();
}

} // namespace platform
