/*
 * Loads a named picture on demand and draws it by one of three fill rules. `pixmap()` is the
 * single place that decodes; showing, painting and `sizeHint()` go through it. `hideEvent()`
 * undoes the decoding for large pictures, and the next use loads them again by name.
 */
#include "SkinPicture.h"
#include "platform/ui/Assets.h"
#include <QPainter>

SkinPicture::SkinPicture(const QString& pictureName, Fill fill, QWidget* parent)
    : QWidget(parent)
    , m_fill(fill)
{
    setPictureName(pictureName);
}

SkinPicture* SkinPicture::clip(const QString& clipName, QWidget* parent)
{
    auto* picture = new SkinPicture(clipName + QStringLiteral(".png"), Fill::Stretch, parent);
    picture->setObjectName(clipName);
    if (clipName == QLatin1String("selection2"))
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    else if (clipName == QLatin1String("selection") || clipName == QLatin1String("selection_shadow"))
        picture->setArtworkVisible(false);
    return picture;
}

void SkinPicture::setPictureName(const QString& pictureName)
{
    m_name = pictureName;
    m_pixmap = QPixmap();
    m_decoded = false;
    // A visible widget gets no new show event, so its new picture is decoded here.
    if (isVisible())
        pixmap();
    updateGeometry();
    update();
}

const QPixmap& SkinPicture::pixmap() const
{
    if (!m_decoded) {
        // Set before the load and whatever its result, so a picture that cannot be loaded stays
        // null without a new attempt at every paint.
        m_decoded = true;
        m_pixmap = ui::Assets::picture(m_name);
    }
    return m_pixmap;
}

void SkinPicture::showEvent(QShowEvent* event)
{
    pixmap();
    QWidget::showEvent(event);
}

void SkinPicture::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Hidden on its own, not with its view: the other orientation's background. A picture that
    // large need not stay decoded until it shows again; small ones cost less kept.
    constexpr qint64 kLetGoBytes = 1 << 20;
    // Widened to 64 bits before multiplying. A picture of 1024 x 256 at 32 bits is 1,048,576
    // bytes, just enough to be let go.
    const qint64 bytes = qint64(m_pixmap.width()) * m_pixmap.height() * m_pixmap.depth() / 8;
    // `isHidden()` stays false when merely a parent was hidden, so leaving a view and coming back
    // does not decode again.
    if (isHidden() && m_decoded && bytes >= kLetGoBytes) {
        m_pixmap = QPixmap();
        m_decoded = false;
        // Comes after this widget has dropped its own pixmap, which would otherwise still count as
        // a holder.
        ui::Assets::releaseUnheld();
    }
}

void SkinPicture::setArtworkVisible(bool visible)
{
    m_artworkVisible = visible;
    update();
}

QSize SkinPicture::sizeHint() const
{
    return pixmap().isNull() ? QSize(0, 0) : m_pixmap.deviceIndependentSize().toSize();
}

void SkinPicture::paintEvent(QPaintEvent*)
{
    if (!m_artworkVisible || pixmap().isNull() || width() <= 0 || height() <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(rect());
    const QSizeF source = m_pixmap.size();
    if (m_fill == Fill::Stretch) {
        p.drawPixmap(box, m_pixmap, QRectF(QPointF(0, 0), source));
        return;
    }
    // A 100 x 50 picture in a 200 x 200 box becomes 400 x 200 for Cover, with the sides cut off by
    // the widget's edge, and 200 x 100 for Fit, with bands left above and below.
    QSizeF scaled = source.scaled(box.size(), m_fill == Fill::Cover ? Qt::KeepAspectRatioByExpanding
                                                                     : Qt::KeepAspectRatio);
    QRectF target(QPointF(0, 0), scaled);
    target.moveCenter(box.center());
    p.drawPixmap(target, m_pixmap, QRectF(QPointF(0, 0), source));
}
