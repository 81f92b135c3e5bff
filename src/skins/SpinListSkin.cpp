/*
 * Strips a scroll area's frame and fills once at construction and again on the list's polish,
 * style, layout and resize events. `drawsBackground()` decides whether there is anything to strip.
 */
#include "SpinListSkin.h"
#include <QAbstractScrollArea>
#include <QEvent>
#include <QFrame>
#include <QPalette>

SpinListSkin::SpinListSkin(QAbstractScrollArea* list)
    : QObject(list)
    , m_list(list)
{
    if (!list)
        return;
    list->installEventFilter(this);
    clearBackground();
}

bool SpinListSkin::drawsBackground(const QAbstractScrollArea* list)
{
    if (!list)
        return false;
    const QWidget* viewport = list->viewport();
    // One of these is enough to hide what lies beneath: a fill on the list or its viewport, a base
    // colour that is not fully transparent, or a frame.
    return list->autoFillBackground() || viewport->autoFillBackground()
        || viewport->palette().color(QPalette::Base).alpha() > 0 || list->frameShape() != QFrame::NoFrame;
}

void SpinListSkin::clearBackground()
{
    // The steps below switch off each condition tested here, so an event they cause finds nothing
    // left to do and the chain ends.
    if (!m_list || !drawsBackground(m_list))
        return; // only when something changed, so that this never feeds its own events
    if (m_list->frameShape() != QFrame::NoFrame)
        m_list->setFrameShape(QFrame::NoFrame);
    m_list->setAutoFillBackground(false);
    QWidget* viewport = m_list->viewport();
    viewport->setAutoFillBackground(false);
    QPalette palette = viewport->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Window, Qt::transparent);
    viewport->setPalette(palette);
}

bool SpinListSkin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list) {
        switch (event->type()) {
        case QEvent::Polish:
        case QEvent::StyleChange:
        case QEvent::LayoutRequest:
        case QEvent::Resize:
            clearBackground();
            break;
        default:
            break;
        }
    }
    // The event is passed on, not consumed, so the list still handles it.
    return QObject::eventFilter(watched, event);
}
