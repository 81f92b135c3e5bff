#pragma once
// A picture in a camera's own 4:2:0 layout (studio-range BT.601, as cameras give it and the
// video codec takes it), so that an encoder can code it without going through RGB. The pointers
// are into memory that `keeper` holds alive; copying the value shares it.
#include <QImage>
#include <QRect>
#include <QSize>
#include <memory>

namespace platform {

struct VideoPlanes {
    enum class Layout {
        I420, // luma, then the blue and the red difference planes
        Nv12, // luma, then one plane of blue and red differences interleaved
    };

    Layout layout = Layout::I420;
    QSize size; // of the luma plane; the chroma planes are half of it each way, rounded up
    const uchar* data[3] = {};
    int stride[3] = {};
    std::shared_ptr<const void> keeper;

    bool isNull() const { return size.isEmpty() || !data[0]; }
    int planeCount() const { return layout == Layout::Nv12 ? 2 : 3; }

    // The part within `rect`, sharing the memory; the rectangle is brought to even corners
    // (the chroma samples cover two pixels each way) and into the picture.
    VideoPlanes cropped(QRect rect) const;

    static VideoPlanes fromImage(const QImage& image, Layout layout);
    QImage toImage() const;
};

} // namespace platform
