#include "ModalBlock.h"
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

ModalBlock::ModalBlock(QWidget* container, PopUp* owner)
    : QWidget(container)
    , m_owner(owner)
{
    setObjectName(QStringLiteral("modalBlock"));
    setGeometry(container->rect());
    // Keys go to the widget with the focus, which may well be a field of the screen below.
    QCoreApplication::instance()->installEventFilter(this);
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

bool ModalBlock::isAbove(const QWidget* widget) const
{
    const QWidget* container = parentWidget();
    const QWidget* top = widget;
    while (top && top->parentWidget() != container)
        top = top->parentWidget();
    if (!top)
        return false; // the container itself, or another window
    const QObjectList& stack = container->children();
    return stack.indexOf(const_cast<QWidget*>(top)) > stack.indexOf(const_cast<ModalBlock*>(this));
}

bool ModalBlock::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
        break;
    default:
        return false;
    }
    if (isHidden() || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != window() || isAbove(widget))
        return false;
    // Taken: a shortcut of the screen below does not fire either.
    event->accept();
    return true;
}

} // namespace ui
