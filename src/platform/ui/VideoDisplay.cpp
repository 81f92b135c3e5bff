#include "VideoDisplay.h"
#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <cmath>

namespace ui {

namespace {

double normalisedDegrees(double degrees)
{
    if (!std::isfinite(degrees))
        return 0;
    double d = std::fmod(degrees, 360.0);
    if (d > 180)
        d -= 360;
    else if (d <= -180)
        d += 360;
    return d == 0 ? 0 : d; // no -0
}

} // namespace

VideoDisplay::VideoDisplay(QWidget* parent)
    : QGraphicsView(parent)
{
    auto* scene = new QGraphicsScene(this);
    setScene(scene);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackgroundBrush(Qt::NoBrush);
    setStyleSheet(QStringLiteral("background: transparent"));
    setAttribute(Qt::WA_TranslucentBackground);
    setInteractive(false);
    setFocusPolicy(Qt::NoFocus);
    // taps go through to the view around it
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setRenderHint(QPainter::SmoothPixmapTransform);

    m_clip = new QGraphicsPathItem;
    m_clip->setPen(Qt::NoPen);
    m_clip->setBrush(Qt::NoBrush);
    scene->addItem(m_clip);
    m_picture = new QGraphicsPixmapItem(m_clip);
    m_picture->setTransformationMode(Qt::SmoothTransformation);
    m_frame = new QGraphicsPixmapItem;
    m_frame->setTransformationMode(Qt::SmoothTransformation);
    m_frame->setZValue(1);
    m_frame->setVisible(false);
    scene->addItem(m_frame);

    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    scene->setSceneRect(QRectF(QPointF(0, 0), QSizeF(size())));
    applyTransform();
}

VideoDisplay::~VideoDisplay()
{
    attachSource(nullptr);
}

void VideoDisplay::attachCamera(std::shared_ptr<platform::ICamera> camera)
{
    attachSource(std::move(camera));
}

void VideoDisplay::attachStream(std::shared_ptr<platform::IMediaStream> stream)
{
    attachSource(std::move(stream));
}

void VideoDisplay::attachSource(std::shared_ptr<platform::IVideoSource> source)
{
    if (source == m_source) {
        showCurrentFrame();
        return;
    }
    if (m_source)
        m_source->frameChanged.disconnect(m_frameListener);
    m_source = std::move(source);
    m_frameListener = 0;
    if (m_source)
        m_frameListener = m_source->frameChanged.connect([this] { showCurrentFrame(); });
    showCurrentFrame();
}

void VideoDisplay::showCurrentFrame()
{
    const QImage frame = m_source ? m_source->currentFrame() : QImage();
    const QSize target = m_pictureSize.toSize();
    if (frame.isNull() || target.isEmpty()) {
        m_picture->setPixmap(QPixmap());
        return;
    }
    // the picture fills its own size whatever the source's, as a video surface stretches
    m_picture->setPixmap(QPixmap::fromImage(
        frame.size() == target ? frame : frame.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void VideoDisplay::setPictureSize(const QSizeF& size)
{
    if (!size.isValid() || size.isEmpty())
        return;
    m_pictureSize = size;
    showCurrentFrame();
    applyTransform();
}

void VideoDisplay::setRotation(double degrees)
{
    m_rotation = normalisedDegrees(degrees);
    applyTransform();
}

void VideoDisplay::setScale(double sx, double sy)
{
    m_scaleX = std::isfinite(sx) ? sx : m_scaleX;
    m_scaleY = std::isfinite(sy) ? sy : m_scaleY;
    applyTransform();
}

void VideoDisplay::setPicturePos(const QPointF& pos)
{
    if (!std::isfinite(pos.x()) || !std::isfinite(pos.y()))
        return;
    m_pos = pos;
    applyTransform();
}

QTransform VideoDisplay::pictureTransform() const
{
    QTransform t;
    t.translate(m_pos.x(), m_pos.y());
    t.rotate(m_rotation);
    t.scale(m_scaleX, m_scaleY);
    return t;
}

QRectF VideoDisplay::pictureBounds() const
{
    return pictureTransform().mapRect(QRectF(QPointF(0, 0), m_pictureSize));
}

void VideoDisplay::setDisplayedSize(double width, double height)
{
    // on a quarter turn the picture's own width lies along the container's height
    const bool across = std::fabs(std::fabs(m_rotation) - 90) < 45;
    const double ownW = m_pictureSize.width();
    const double ownH = m_pictureSize.height();
    const double sx = (across ? height : width) / ownW;
    const double sy = (across ? width : height) / ownH;
    setScale(m_scaleX < 0 ? -sx : sx, m_scaleY < 0 ? -sy : sy);
}

void VideoDisplay::applyTransform()
{
    const QTransform t = pictureTransform();
    m_picture->setTransform(t);
    const QPixmap frame = m_frame->pixmap();
    if (!frame.isNull() && !m_frameRect.isEmpty()) {
        m_frame->setTransform(QTransform::fromScale(m_frameRect.width() / frame.width(),
                                                    m_frameRect.height() / frame.height())
                              * QTransform::fromTranslate(m_frameRect.x(), m_frameRect.y()));
    } else if (!frame.isNull()) {
        QTransform fit;
        fit.scale(m_pictureSize.width() / frame.width(), m_pictureSize.height() / frame.height());
        m_frame->setTransform(fit * t);
    }
}

void VideoDisplay::setPictureMask(const QRectF& rect, double cornerRadius)
{
    QPainterPath path;
    if (cornerRadius > 0)
        path.addRoundedRect(rect, cornerRadius, cornerRadius);
    else
        path.addRect(rect);
    m_clip->setPath(path);
    m_clip->setFlag(QGraphicsItem::ItemClipsChildrenToShape, true);
    m_hasMask = true;
    m_maskRect = rect;
}

void VideoDisplay::clearPictureMask()
{
    m_clip->setFlag(QGraphicsItem::ItemClipsChildrenToShape, false);
    m_clip->setPath(QPainterPath());
    m_hasMask = false;
    m_maskRect = QRectF();
}

void VideoDisplay::setFramePicture(const QPixmap& frame)
{
    m_frame->setPixmap(frame);
    m_frame->setVisible(!frame.isNull());
    applyTransform();
}

void VideoDisplay::setFrameRect(const QRectF& rect)
{
    m_frameRect = rect.isValid() ? rect : QRectF();
    applyTransform();
}

void VideoDisplay::setIncludeInLayout(bool include)
{
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(include);
    setSizePolicy(policy);
}

QImage VideoDisplay::renderToImage(const QSize& size, const QTransform& transform, const QColor& fill) const
{
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32);
    image.fill(fill);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(transform);
    const bool frameShown = m_frame->isVisible();
    m_frame->setVisible(false);
    const QRectF container(QPointF(0, 0), QSizeF(this->size()));
    scene()->render(&painter, container, container, Qt::IgnoreAspectRatio);
    m_frame->setVisible(frameShown);
    return image;
}

void VideoDisplay::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    scene()->setSceneRect(QRectF(QPointF(0, 0), QSizeF(event->size())));
}

} // namespace ui
