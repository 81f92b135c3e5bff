/*
 * Derives a callout's shape from one rectangle: `bodyRect()` takes half the stroke and the arrow's
 * strip off the widget, `outline()` joins the arrow to that body for painting, and
 * `layoutContent()` fits the content group inside it. A resize or a new arrow side moves the body,
 * so both lay the content out again. Moving the arrow along its side leaves the body alone and
 * needs just a repaint.
 */
#include "CallSkin.h"
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

QColor CallSkin::borderColor()
{
    return QColor(0xF7, 0x8B, 0x23);
}

CallSkin::CallSkin(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CallSkin"));
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("contentGroup"));
    layoutContent();
}

void CallSkin::setArrowDirection(Qt::Edge edge)
{
    m_arrowEdge = edge;
    layoutContent();
    update();
}

void CallSkin::setArrowPosition(int position)
{
    m_arrowPosition = position;
    update();
}

QRectF CallSkin::bodyRect() const
{
    // The pen paints half its width on either side of the path; insetting by 1.5 keeps the 3 pixel
    // stroke inside the widget.
    const double inset = borderThickness / 2.0;
    QRectF body = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    switch (m_arrowEdge) {
    case Qt::TopEdge: body.setTop(body.top() + arrowHeight); break;
    case Qt::BottomEdge: body.setBottom(body.bottom() - arrowHeight); break;
    case Qt::LeftEdge: body.setLeft(body.left() + arrowHeight); break;
    case Qt::RightEdge: body.setRight(body.right() - arrowHeight); break;
    }
    return body;
}

QPainterPath CallSkin::outline() const
{
    const QRectF body = bodyRect();
    QPainterPath path;
    path.addRoundedRect(body, backgroundCornerRadius, backgroundCornerRadius);
    const bool vertical = m_arrowEdge == Qt::TopEdge || m_arrowEdge == Qt::BottomEdge;
    const double along = vertical ? body.width() : body.height();
    // Keeps the arrow's base off the rounded corners: 20 + 17.5 = 37.5 from either end. In a skin
    // 200 wide with the arrow on top, the body runs from 1.5 to 198.5, so the tip stays within 39
    // to 161 and a position of 10 becomes 39.
    const double margin = backgroundCornerRadius + arrowWidth / 2.0;
    double at = m_arrowPosition >= 0 ? m_arrowPosition : (vertical ? body.center().x() : body.center().y());
    const double from = (vertical ? body.left() : body.top()) + margin;
    // On a body shorter than two margins `to` equals `from`, because std::clamp needs a low bound
    // that is not above the high one.
    const double to = (vertical ? body.left() : body.top()) + std::max(margin, along - margin);
    at = std::clamp(at, from, to);
    const double half = arrowWidth / 2.0;
    // The base lies one pixel inside the body, so the two shapes overlap and `united()` leaves no
    // line between them.
    QPolygonF arrow;
    switch (m_arrowEdge) {
    case Qt::TopEdge:
        arrow << QPointF(at - half, body.top() + 1) << QPointF(at, body.top() - arrowHeight) << QPointF(at + half, body.top() + 1);
        break;
    case Qt::BottomEdge:
        arrow << QPointF(at - half, body.bottom() - 1) << QPointF(at, body.bottom() + arrowHeight) << QPointF(at + half, body.bottom() - 1);
        break;
    case Qt::LeftEdge:
        arrow << QPointF(body.left() + 1, at - half) << QPointF(body.left() - arrowHeight, at) << QPointF(body.left() + 1, at + half);
        break;
    case Qt::RightEdge:
        arrow << QPointF(body.right() - 1, at - half) << QPointF(body.right() + arrowHeight, at) << QPointF(body.right() - 1, at + half);
        break;
    }
    QPainterPath tip;
    tip.addPolygon(arrow);
    tip.closeSubpath();
    return path.united(tip);
}

void CallSkin::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

void CallSkin::layoutContent()
{
    const QRectF body = bodyRect();
    // Clear of the rounded corners' outline.
    const double pad = borderThickness + frameThickness + contentCornerRadius / 4.0;
    m_content->setGeometry(body.adjusted(pad, pad, -pad, -pad).toRect());
}

void CallSkin::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = outline();
    p.fillPath(path, Qt::white);
    p.strokePath(path, QPen(borderColor(), borderThickness, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}
