#pragma once
// A picture area that shows a camera or a played stream. The widget itself is the container; the
// picture inside it is turned about its own origin, scaled on each axis and moved, and can be
// clipped by a mask rectangle given in the container's coordinates. The container can be drawn
// into a picture at any time, also while it is hidden.
#include "platform/ICamera.h"
#include "platform/IMedia.h"
#include "platform/IVideoSource.h"
#include <QColor>
#include <QGraphicsView>
#include <QImage>
#include <QPixmap>
#include <QTransform>
#include <memory>

class QGraphicsPathItem;
class QGraphicsPixmapItem;

namespace ui {

class VideoDisplay : public QGraphicsView {
    Q_OBJECT
public:
    explicit VideoDisplay(QWidget* parent = nullptr);
    ~VideoDisplay() override;

    // Null detaches whatever was shown; the picture then stays empty.
    void attachCamera(std::shared_ptr<platform::ICamera> camera);
    void attachStream(std::shared_ptr<platform::IMediaStream> stream);
    void attachSource(std::shared_ptr<platform::IVideoSource> source);
    std::shared_ptr<platform::IVideoSource> source() const { return m_source; }

    // The picture's own size before it is turned and scaled (640 by 480 unless set).
    void setPictureSize(const QSizeF& size);
    QSizeF pictureSize() const { return m_pictureSize; }

    // Degrees about the picture's origin; reads back in (-180, 180] (270 reads -90, 360 reads 0).
    void setRotation(double degrees);
    double rotation() const { return m_rotation; }
    void setScale(double sx, double sy);
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    void setPicturePos(const QPointF& pos);
    QPointF picturePos() const { return m_pos; }

    // The turned and scaled picture's bounding box in the container's coordinates.
    QRectF pictureBounds() const;
    double displayedWidth() const { return pictureBounds().width(); }
    double displayedHeight() const { return pictureBounds().height(); }
    // Sets the scales so that the displayed width and height become the given ones.
    void setDisplayedSize(double width, double height);

    // Replaces any earlier mask; only the part of the picture inside the rectangle shows.
    void setPictureMask(const QRectF& rect, double cornerRadius = 0);
    void clearPictureMask();
    bool hasPictureMask() const { return m_hasMask; }
    QRectF pictureMaskRect() const { return m_maskRect; }

    // A frame picture laid above the picture that turns, scales and moves with it. It belongs
    // to the screen only: drawing the container into a picture leaves it out.
    void setFramePicture(const QPixmap& frame);
    // Lays the frame picture upright over `rect` (container coordinates), stretched to it, in
    // place of turning it with the picture, so that writing on it reads the right way up; an
    // empty rectangle makes it follow the picture again.
    void setFrameRect(const QRectF& rect);

    // Hidden but still taking its room (true, the start), or out of the layout while hidden.
    void setIncludeInLayout(bool include);

    // Draws the container (picture and mask) through `transform` into a new ARGB picture of
    // `size`, first filled with `fill`.
    QImage renderToImage(const QSize& size, const QTransform& transform,
                         const QColor& fill = QColor::fromRgba(0x00FF0000)) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showCurrentFrame();
    void applyTransform();
    QTransform pictureTransform() const;

    std::shared_ptr<platform::IVideoSource> m_source;
    std::uint64_t m_frameListener = 0;
    QGraphicsPathItem* m_clip = nullptr;
    QGraphicsPixmapItem* m_picture = nullptr;
    QGraphicsPixmapItem* m_frame = nullptr;
    QSizeF m_pictureSize{640, 480};
    double m_rotation = 0;
    double m_scaleX = 1;
    double m_scaleY = 1;
    QPointF m_pos;
    bool m_hasMask = false;
    QRectF m_maskRect;
    QRectF m_frameRect;
};

} // namespace ui
