#include "DesktopAppState.h"
#include "DesktopStage.h"
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

namespace platform {

DesktopAppState::DesktopAppState(DesktopStage& stage)
    : m_stage(stage)
    , m_active(qGuiApp && QGuiApplication::applicationState() == Qt::ApplicationActive)
{
    if (qGuiApp) {
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            const bool active = state == Qt::ApplicationActive;
            if (active == m_active)
                return;
            m_active = active;
            if (active) {
                activated.fire();
            } else {
                appStateNotice.fire(QStringLiteral("deactivate:background"));
                deactivated.fire();
            }
        });
    }
    m_stage.setCloseFilter([this] { return keepOpenOnClose(); });
}

DesktopAppState::~DesktopAppState()
{
    m_stage.setCloseFilter({});
    if (m_filterInstalled && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool DesktopAppState::isActive() const { return m_active; }

void DesktopAppState::holdEnd() { ++m_endHolds; }

void DesktopAppState::releaseEnd()
{
    if (m_endHolds > 0)
        --m_endHolds;
    // Not from inside the release: that is a reply's handler, which still has its own work to do.
    if (m_closing && m_endHolds == 0)
        QTimer::singleShot(0, this, [this] { finishClose(); });
}

bool DesktopAppState::keepOpenOnClose()
{
    // A second close while waiting is the user insisting.
    if (m_closing)
        return false;
    m_closing = true;
    appStateNotice.fire(QStringLiteral("deactivate:home"));
    if (m_active) {
        m_active = false;
        deactivated.fire();
    }
    if (m_endHolds == 0)
        return false;
    QTimer::singleShot(closeGraceMs, this, [this] { finishClose(); });
    return true;
}

void DesktopAppState::finishClose()
{
    if (m_closed)
        return;
    m_closed = true;
    if (QWidget* window = m_stage.window())
        window->close();
}

void DesktopAppState::restoreScreen()
{
    QWidget* window = m_stage.window();
    if (!window)
        return;
    if (window->isMinimized() || !window->isVisible())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

void DesktopAppState::setBackKeyFilter(std::function<bool(bool keyDown)> consume)
{
    m_backKey = std::move(consume);
    if (!m_filterInstalled && m_backKey && QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(this);
        m_filterInstalled = true;
    }
}

bool DesktopAppState::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    // Input from the window system reaches a QWindow first and only then the focus widget and
    // its parents; taking it at the window sees each key event exactly once.
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && m_backKey && watched->isWindowType()
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Back) {
        if (m_backKey(type == QEvent::KeyPress))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
