/*
 * Keeps a list of the windows alive, newest last, and passes the stage's size down: followStage()
 * resizes the window, and resizeEvent() then fits the navigator and tells the pop-ups.
 */
#include "MainWindow.h"
#include "Navigator.h"
#include "PopUpManager.h"
#include "platform/Runtime.h"
#include <QPointer>
#include <QResizeEvent>

namespace ui {

namespace {
QList<QPointer<MainWindow>>& windows()
{
    static QList<QPointer<MainWindow>> list;
    return list;
}
}

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("mainWindow"));
    m_navigator = new Navigator(this);
    m_navigator->setObjectName(QStringLiteral("navigator"));
    windows().append(this);
    followStage();
    // The handler holds a guarded pointer, so it does nothing once the window is gone.
    QPointer<MainWindow> self(this);
    m_stageListener = platform::rt().stage().resized.connect([self] {
        if (self)
            self->followStage();
    });
}

MainWindow::~MainWindow()
{
    // The runtime may be gone before the window.
    if (platform::installed())
        platform::rt().stage().resized.disconnect(m_stageListener);
    windows().removeAll(this);
}

MainWindow* MainWindow::instance()
{
    auto& list = windows();
    list.removeAll(nullptr);
    return list.isEmpty() ? nullptr : list.last().data();
}

void MainWindow::followStage()
{
    const auto& stage = platform::rt().stage();
    const QSize size(stage.widthPx(), stage.heightPx());
    // A stage without an area leaves the window's size alone.
    if (size.width() > 0 && size.height() > 0 && size != this->size())
        resize(size);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_navigator->setGeometry(rect());
    // An older window's resize does not disturb the pop-ups.
    if (instance() == this)
        PopUpManager::containerResized();
}

} // namespace ui
