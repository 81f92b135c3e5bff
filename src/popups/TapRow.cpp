#include "TapRow.h"
#include <QMouseEvent>
#include <QWidget>

TapRow::TapRow(QWidget* row, std::function<void()> tapped, Release release)
    : QObject(row), m_row(row), m_tapped(std::move(tapped)), m_release(release)
{
    row->installEventFilter(this);
}

void TapRow::make(QWidget* row, std::function<void()> tapped, Release release)
{
    new TapRow(row, std::move(tapped), release);
}

bool TapRow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_row)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_row->rect().contains(mouse->position().toPoint()))
            m_tapped();
        if (m_release == Release::GoesOn) {
            event->ignore();
            return false;
        }
        event->accept();
        return true;
    }
    return false;
}
