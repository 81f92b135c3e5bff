/*
 * Answers size and pixel ratio questions from the window once setWindow() has given one, and from
 * the primary screen before that. An event filter on the window turns its resizes into the resized
 * signal and lets the close filter hold back a close.
 */
#include "DesktopStage.h"
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace platform {
namespace {
QSize screenArea()
{
    QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->availableSize() : QSize();
}
const QSize kDrawn(1280, 800);
const QSize kSmallest(800, 600);
} // namespace

DesktopStage::DesktopStage() = default;

QSize DesktopStage::openingSize(QSize available)
{
    if (available.isEmpty())
        return kDrawn;
    const QSize room = available * 0.9;
    if (room.width() >= kDrawn.width() && room.height() >= kDrawn.height())
        return kDrawn;
    // A 1366 x 768 area leaves room for 1229 x 691; the height binds, so the window opens at 1105
    // x 691.
    return kDrawn.scaled(room, Qt::KeepAspectRatio);
}

QSize DesktopStage::smallestSize(QSize available)
{
    return available.isEmpty() ? kSmallest : kSmallest.boundedTo(available);
}

void DesktopStage::setWindow(QWidget* window)
{
    if (m_window == window)
        return;
    // Set before the filter goes on, so a resize this causes is not reported separately from the
    // fire() below.
    if (window)
        window->setMinimumSize(smallestSize(screenArea()));
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
    resized.fire();
}

int DesktopStage::widthPx() const { return m_window ? m_window->width() : openingSize(screenArea()).width(); }

int DesktopStage::heightPx() const { return m_window ? m_window->height() : openingSize(screenArea()).height(); }

double DesktopStage::pixelRatio() const
{
    if (m_window)
        return m_window->devicePixelRatioF();
    QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->devicePixelRatio() : 1.0;
}

bool DesktopStage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        resized.fire();
    if (watched == m_window && event->type() == QEvent::Close && m_closeFilter && m_closeFilter()) {
        // Returning true only keeps the event from the window; a close event starts out accepted,
        // so without ignore() the window would still close.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
