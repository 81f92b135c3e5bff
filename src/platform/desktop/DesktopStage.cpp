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
} // namespace

DesktopStage::DesktopStage() = default;

void DesktopStage::setWindow(QWidget* window)
{
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
    resized.fire();
}

int DesktopStage::widthPx() const { return m_window ? m_window->width() : screenArea().width(); }

int DesktopStage::heightPx() const { return m_window ? m_window->height() : screenArea().height(); }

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
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
