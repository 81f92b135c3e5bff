/*
 * Loads the intro picture once and paints it with its frame at the panel's current size.
 */
#include "NewIntroSkinBmp.h"
#include "platform/ui/Assets.h"
#include <QPainter>

NewIntroSkinBmp::NewIntroSkinBmp(QWidget* panel)
    : PanelSkin(panel)
{
    setObjectName(QStringLiteral("NewIntroSkinBmp"));
    // The base constructor makes no layout pass, so this call loads the picture before the first
    // paint.
    layoutPass();
}

void NewIntroSkinBmp::layoutPass()
{
    // A flag rather than a null test, so a picture that fails to load is not tried again at every
    // pass.
    if (!m_made) {
        m_picture = ui::Assets::picture(QStringLiteral("intro_back01.png"));
        m_made = true;
    }
    update();
}

void NewIntroSkinBmp::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Stretched to the whole panel, proportions not kept.
    if (!m_picture.isNull())
        p.drawPixmap(QRectF(0, 0, w, h), m_picture, QRectF(m_picture.rect()));
    QPen pen(QColor(0x44, 0x21, 0x00), 4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The 4 pixel pen is centred on a rectangle inset by 2, so the frame covers exactly the outer
    // 4 pixels.
    p.drawRect(QRectF(2, 2, w - 4, h - 4));
}
