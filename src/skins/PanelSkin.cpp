/*
 * Keeps a skin widget filling its panel and at the bottom of the stack by watching the panel's
 * events.
 */
#include "PanelSkin.h"
#include <QEvent>

PanelSkin::PanelSkin(QWidget* panel)
    : QWidget(panel)
    , m_host(panel)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!panel)
        return;
    panel->installEventFilter(this);
    setGeometry(panel->rect());
    lower();
    show(); // also when the panel is on screen already
}

bool PanelSkin::eventFilter(QObject* watched, QEvent* event)
{
    // A new child can change the stacking, so the skin is lowered again then as well as on a
    // resize.
    if (watched == m_host && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)) {
        setGeometry(m_host->rect());
        lower();
        layoutPass();
    }
    return QWidget::eventFilter(watched, event);
}
