/*
 * Draws numbered test pictures, on demand or from a repeating timer. Both ways go through
 * nextFrame(), which renders from the mode and a running index, stores the result and then calls
 * frameChanged(). The picture depends on size and index alone, so the same values give the same
 * picture.
 */
#include "FlvTestPatternCamera.h"
#include "platform/Runtime.h"
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace platform {

FlvTestPatternCamera::FlvTestPatternCamera(QString name)
    : m_name(std::move(name))
{
}

FlvTestPatternCamera::~FlvTestPatternCamera() { stop(); }

void FlvTestPatternCamera::setMode(int width, int height, double fps)
{
    m_settings.width = std::max(width, 16);
    m_settings.height = std::max(height, 16);
    m_settings.fps = fps > 0 ? fps : 12;
    // The interval is fixed when the timer is set, so a running camera restarts to take up the new
    // rate.
    if (m_timer) {
        stop();
        start();
    }
}

void FlvTestPatternCamera::setQuality(int bandwidth, int quality)
{
    m_settings.bandwidth = std::max(bandwidth, 0);
    m_settings.quality = std::clamp(quality, 0, 100);
}

QColor FlvTestPatternCamera::barColour(int bar)
{
    static const QColor colours[kBars] = {Qt::white, Qt::yellow, Qt::cyan, Qt::green,
                                          Qt::magenta, Qt::red, Qt::blue, Qt::black};
    return colours[std::clamp(bar, 0, kBars - 1)];
}

QImage FlvTestPatternCamera::render(int width, int height, int index)
{
    QImage image(width, height, QImage::Format_RGB32);
    const int barsHeight = height * 2 / 3;
    {
        QPainter p(&image);
        for (int bar = 0; bar < kBars; ++bar) {
            // Multiplying before dividing makes neighbouring bars share an edge, so no gap is
            // left: at width 100, bar 1 spans 12 to 25.
            const int x0 = bar * width / kBars;
            const int x1 = (bar + 1) * width / kBars;
            p.fillRect(x0, 0, x1 - x0, barsHeight, barColour(bar));
        }
        p.fillRect(0, barsHeight, width, height - barsHeight, QColor(40, 40, 40));
        const int side = std::max(4, (height - barsHeight) / 2);
        const int travel = std::max(1, width / 2 - side);
        // The square runs right and then back. At 320 by 240 side is 40 and travel 120, so index
        // 20 gives step 160 and x 80.
        const int step = index * 8 % (2 * travel);
        const int x = step < travel ? step : 2 * travel - step;
        p.fillRect(x, barsHeight + (height - barsHeight - side) / 2, side, side, Qt::white);
    }
    // Grain that changes every frame, so that inter pictures have something to code.
    quint32 seed = 2654435761u * quint32(index + 1);
    for (int y = barsHeight; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = width / 2; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int v = 64 + int(seed >> 25);
            line[x] = qRgb(v, v, v);
        }
    }
    return image;
}

QImage FlvTestPatternCamera::nextFrame()
{
    m_current = render(m_settings.width, m_settings.height, m_index++);
    frameChanged();
    return m_current;
}

void FlvTestPatternCamera::start()
{
    if (m_timer)
        return;
    const int interval = std::max(1, int(std::lround(1000.0 / m_settings.fps)));
    m_timer = rt().scheduler().setInterval(interval, [this] { nextFrame(); });
}

void FlvTestPatternCamera::stop()
{
    if (!m_timer)
        return;
    // The id is cleared even when the scheduler is not asked, so start() can set a new timer.
    if (installed())
        rt().scheduler().cancel(m_timer);
    m_timer = 0;
}

} // namespace platform
