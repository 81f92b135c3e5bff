#include "ModalBlock.h"
#include <QMouseEvent>
#include <QPainter>

namespace ui {

ModalBlock::ModalBlock(QWidget* container, PopUp* owner)
    : QWidget(container)
    , m_owner(owner)
{
    setObjectName(QStringLiteral("modalBlock"));
    setGeometry(container->rect());
}

void ModalBlock::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 90));
}

// Taps on the block go nowhere: neither to the screens below nor to the pop-up above.
void ModalBlock::mousePressEvent(QMouseEvent* event) { event->accept(); }
void ModalBlock::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void ModalBlock::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

} // namespace ui
