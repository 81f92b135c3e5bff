/*
 * Wraps one picture clip in a widget that lets mouse events through, and refits the clip on each
 * resize.
 */
#include "slidertrackskin.h"
#include "SkinPicture.h"

slidertrackskin::slidertrackskin(QWidget* parent)
    : QWidget(parent)
    , m_picture(SkinPicture::clip(QStringLiteral("sliderpath2"), this))
{
    setObjectName(QStringLiteral("track"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void slidertrackskin::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_picture->setGeometry(rect());
}
