/*
 * Converts between RGB images and luma and chroma planes with one chroma sample per two by two
 * pixels, and crops such planes without copying pixels. fromImage puts all planes in one block
 * that keeper owns, and cropped returns a copy of the struct whose pointers are moved inside the
 * same memory. toImage steps by stride rather than width, so it reads a cropped view and a full
 * picture alike.
 */
#include "VideoPlanes.h"
#include <QByteArray>
#include <algorithm>

namespace platform {

namespace {

// Rounds up so that an odd last column or row still gets a sample: 5 pixels need 3.
int chromaSide(int side) { return (side + 1) / 2; }

quint8 clampByte(int v) { return quint8(std::clamp(v, 0, 255)); }

// BT.601 in studio range, in 8.8 fixed point: the weights the codec's own converter uses.
quint8 lumaOf(QRgb c) { return clampByte(((66 * qRed(c) + 129 * qGreen(c) + 25 * qBlue(c) + 128) >> 8) + 16); }
// The three weights sum to zero, so any grey gives 128, the neutral value that toImage subtracts
// again.
quint8 blueDifferenceOf(int r, int g, int b) { return clampByte(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128); }
quint8 redDifferenceOf(int r, int g, int b) { return clampByte(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128); }

} // namespace

VideoPlanes VideoPlanes::cropped(QRect rect) const
{
    rect &= QRect(QPoint(0, 0), size);
    // The corner moves back to an even pixel, because an odd start would pair luma with the wrong
    // chroma sample. The right and bottom edges stay, so the result may grow by one: columns 3 to
    // 6 become 2 to 6, a width of 5.
    const int left = rect.left() & ~1;
    const int top = rect.top() & ~1;
    const int width = std::min(rect.right() + 1 - left, size.width() - left);
    const int height = std::min(rect.bottom() + 1 - top, size.height() - top);
    // A rectangle outside the picture intersects to an empty one, whose width comes out as 0 here.
    if (isNull() || width <= 0 || height <= 0)
        return {};
    VideoPlanes out = *this;
    out.size = QSize(width, height);
    out.data[0] = data[0] + qsizetype(top) * stride[0] + left;
    // Interleaved chroma has two bytes per sample, one of each difference.
    const int chromaBytes = layout == Layout::Nv12 ? left : left / 2;
    for (int p = 1; p < planeCount(); ++p)
        out.data[p] = data[p] + qsizetype(top / 2) * stride[p] + chromaBytes;
    return out;
}

VideoPlanes VideoPlanes::fromImage(const QImage& image, Layout layout)
{
    if (image.isNull())
        return {};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width(), h = rgb.height();
    const int cw = chromaSide(w), ch = chromaSide(h);
    VideoPlanes out;
    out.layout = layout;
    out.size = QSize(w, h);
    // Both layouts need the same amount: a 5 by 3 picture takes 15 luma bytes and 3 * 2 * 2 chroma
    // bytes, 27 in all.
    auto memory = std::make_shared<QByteArray>(qsizetype(w) * h + qsizetype(cw) * ch * 2, Qt::Uninitialized);
    uchar* luma = reinterpret_cast<uchar*>(memory->data());
    uchar* chroma = luma + qsizetype(w) * h;
    out.data[0] = luma;
    out.stride[0] = w;
    if (layout == Layout::Nv12) {
        out.data[1] = chroma;
        out.stride[1] = cw * 2;
    } else {
        out.data[1] = chroma;
        out.data[2] = chroma + qsizetype(cw) * ch;
        out.stride[1] = out.stride[2] = cw;
    }
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < w; ++x)
            luma[qsizetype(y) * w + x] = lumaOf(line[x]);
    }
    // Each chroma sample from the mean of the pixels it covers.
    for (int cy = 0; cy < ch; ++cy) {
        for (int cx = 0; cx < cw; ++cx) {
            int r = 0, g = 0, b = 0, n = 0;
            // At an odd right or bottom edge the bounds cut the block short. At least one pixel
            // remains, so n is never 0 in the division below.
            for (int y = 2 * cy; y < std::min(2 * cy + 2, h); ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
                for (int x = 2 * cx; x < std::min(2 * cx + 2, w); ++x, ++n) {
                    r += qRed(line[x]);
                    g += qGreen(line[x]);
                    b += qBlue(line[x]);
                }
            }
            r /= n, g /= n, b /= n;
            if (layout == Layout::Nv12) {
                uchar* pair = chroma + qsizetype(cy) * cw * 2 + cx * 2;
                pair[0] = blueDifferenceOf(r, g, b);
                pair[1] = redDifferenceOf(r, g, b);
            } else {
                chroma[qsizetype(cy) * cw + cx] = blueDifferenceOf(r, g, b);
                chroma[qsizetype(cw) * ch + qsizetype(cy) * cw + cx] = redDifferenceOf(r, g, b);
            }
        }
    }
    // Only the shared pointer moves, not the array, so the addresses already stored in data stay
    // valid.
    out.keeper = std::move(memory);
    return out;
}

QImage VideoPlanes::toImage() const
{
    if (isNull())
        return {};
    QImage out(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const uchar* luma = data[0] + qsizetype(y) * stride[0];
        for (int x = 0; x < size.width(); ++x) {
            int u, v;
            if (layout == Layout::Nv12) {
                // Halving and doubling x finds the start of its pair: columns 4 and 5 both read
                // bytes 4 and 5.
                const uchar* pair = data[1] + qsizetype(y / 2) * stride[1] + (x / 2) * 2;
                u = pair[0] - 128;
                v = pair[1] - 128;
            } else {
                u = data[1][qsizetype(y / 2) * stride[1] + x / 2] - 128;
                v = data[2][qsizetype(y / 2) * stride[2] + x / 2] - 128;
            }
            // Stretches studio range to full range: luma 16 gives 0, and 235 gives 298 * 219 =
            // 65262, which rounds and shifts to 255. Strong chroma can push a channel beyond 0 to
            // 255, hence the clamping.
            const int c = 298 * (luma[x] - 16);
            line[x] = qRgb(clampByte((c + 409 * v + 128) >> 8), clampByte((c - 100 * u - 208 * v + 128) >> 8),
                           clampByte((c + 516 * u + 128) >> 8));
        }
    }
    return out;
}

} // namespace platform
