/*
 * Stacks a track, a progress fill and a thumb and fits them to a box set from outside. setBox
 * stores the box and runs layoutSkin, which sizes the parts and ends in placeThumb, so a new box
 * keeps the thumb's last x.
 */
#include "micsensitivityskin.h"
#include "SkinPicture.h"
#include "sliderthumbskin.h"
#include "slidertrackskin.h"
#include <algorithm>
#include <cmath>

micsensitivityskin::micsensitivityskin(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("micsensitivityskin"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Sibling widgets stack in the order they are created, so the thumb has to be made last to lie
    // on top.
    m_track = new slidertrackskin(this);
    m_progressHolder = new QWidget(this);
    m_progressHolder->setObjectName(QStringLiteral("progressHolder"));
    m_progressHolder->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_progress = SkinPicture::clip(QStringLiteral("sliderpath"), m_progressHolder);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_thumb = new sliderthumbskin(this);
}

void micsensitivityskin::setBox(int top, int w, int h)
{
    m_top = top;
    m_w = w;
    m_h = h;
    layoutSkin();
}

int micsensitivityskin::thumbRange() const
{
    // A thumb 1.5 times as wide as the box is high can exceed a short track; the range is then 0,
    // not negative.
    return std::max(0, m_trackWidth - m_thumb->width());
}

void micsensitivityskin::layoutSkin()
{
    const int h = m_h;
    const QSize preferred = m_thumb->sizeHint();
    // A plain slider skin's place for the thumb: its preferred size, centred on the box.
    const double plainY = (h - preferred.height()) / 2.0;
    m_trackWidth = int(std::max<double>(m_w, preferred.width()));
    m_progressHolder->setGeometry(0, m_top, m_trackWidth + h, h);
    // This width lasts only until placeThumb cuts the fill at the thumb's centre; the height
    // stays.
    m_progress->setGeometry(0, 0, m_trackWidth + h, h);
    m_track->setGeometry(0, m_top, m_trackWidth, h);
    const int side = int(std::lround(1.5 * h));
    // With h 20 and a preferred height of 22, plainY is -1, side 30 and thumbY -11, so the thumb
    // spans -11 to 19 around the box.
    const int thumbY = int(std::lround(plainY - h / 2.0));
    // The size must be set before placeThumb, which reads the thumb's width and y.
    m_thumb->setGeometry(m_thumb->x(), m_top + thumbY, side, side);
    placeThumb(m_thumbX);
}

// Takes x as given, without limiting it to thumbRange.
void micsensitivityskin::placeThumb(double x)
{
    m_thumbX = x;
    const int thumbX = int(std::lround(x));
    m_thumb->move(thumbX, m_thumb->y());
    // Fill from the left end to the thumb's centre.
    m_progress->resize(int(std::lround(thumbX + m_thumb->width() / 2.0)), m_progress->height());
}
