/*
 * Wraps one picture clip and refits it on each resize, so whoever sets the thumb's geometry also
 * sizes its picture.
 */
#include "sliderthumbskin.h"
#include "SkinPicture.h"

sliderthumbskin::sliderthumbskin(QWidget* parent)
    : QWidget(parent)
    , m_picture(SkinPicture::clip(QStringLiteral("sliderthumb"), this))
{
    setObjectName(QStringLiteral("thumb"));
    setAttribute(Qt::WA_TransparentForMouseEvents); // the slider itself takes the drags
}

void sliderthumbskin::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_picture->setGeometry(rect());
}
