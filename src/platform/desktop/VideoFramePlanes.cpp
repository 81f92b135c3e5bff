#include "VideoFramePlanes.h"
#include <utility>

namespace platform {

namespace {

struct MappedFrame {
    explicit MappedFrame(const QVideoFrame& f) : frame(f) { mapped = frame.map(QVideoFrame::ReadOnly); }
    ~MappedFrame()
    {
        if (mapped)
            frame.unmap();
    }
    QVideoFrame frame;
    bool mapped = false;
};

} // namespace

VideoPlanes framePlanes(const QVideoFrame& frame, QSize mode)
{
    if (!frame.isValid() || mode.isEmpty())
        return {};
    const QVideoFrameFormat format = frame.surfaceFormat();
    VideoPlanes planes;
    bool swapped = false;
    switch (format.pixelFormat()) {
    case QVideoFrameFormat::Format_NV12:
        planes.layout = VideoPlanes::Layout::Nv12;
        break;
    case QVideoFrameFormat::Format_YUV420P:
        planes.layout = VideoPlanes::Layout::I420;
        break;
    case QVideoFrameFormat::Format_YV12: // the same with the chroma planes the other way round
        planes.layout = VideoPlanes::Layout::I420;
        swapped = true;
        break;
    default:
        return {};
    }
    // The codec takes studio range only; a frame to be turned is left to the picture's own path.
    if (format.colorRange() == QVideoFrameFormat::ColorRange_Full || frame.mirrored() || format.isMirrored()
        || frame.rotationAngle() != QVideoFrame::Rotation0)
        return {};

    auto mapped = std::make_shared<MappedFrame>(frame);
    if (!mapped->mapped || mapped->frame.planeCount() < planes.planeCount())
        return {};
    planes.size = frame.size();
    for (int p = 0; p < planes.planeCount(); ++p) {
        planes.data[p] = mapped->frame.bits(p);
        planes.stride[p] = mapped->frame.bytesPerLine(p);
    }
    if (swapped) {
        std::swap(planes.data[1], planes.data[2]);
        std::swap(planes.stride[1], planes.stride[2]);
    }
    planes.keeper = std::move(mapped);

    // Fill the mode and crop the overhang, as the picture is, so that nothing is distorted.
    const qint64 w = planes.size.width(), h = planes.size.height();
    QRect shape(0, 0, int(w), int(h));
    if (w * mode.height() > h * mode.width()) {
        const int width = int(h * mode.width() / mode.height());
        shape = QRect(int(w - width) / 2, 0, width, int(h));
    } else if (w * mode.height() < h * mode.width()) {
        const int height = int(w * mode.height() / mode.width());
        shape = QRect(0, int(h - height) / 2, int(w), height);
    }
    return planes.cropped(shape);
}

} // namespace platform
