#pragma once
// A simulated runtime with the application's top-level container shown (offscreen) at the
// stage's size, and tap helpers that deliver a press and a release the way a finger would.
#include "SimFixture.h"
#include <QPoint>
#include <memory>

class QWidget;
namespace ui {
class MainWindow;
}

class WindowFixture : public SimFixture {
protected:
    WindowFixture();
    ~WindowFixture() override;

    ui::MainWindow& window() { return *m_window; }
    // Layout pass and frames on the virtual clock. Qt's posted events (layout requests among
    // them) are delivered before and after each frame, as the desktop event loop does between
    // its frames; then the deferred deletions.
    void frames(int n = 1);
    void layoutPass();
    static void flushDeletes();

    // A tap at a point of the window: it reaches the topmost widget there that takes mouse
    // input, and travels up to its parents as long as nobody accepts it.
    void tapAt(QPoint windowPoint);
    // A tap at the centre of a widget of the window (at `offset` from its top-left corner).
    void tap(QWidget* widget);
    void tap(QWidget* widget, QPoint offset);
    // A finger that lands at the centre of a widget and lifts at a point of the window: both
    // reach the widget under the press, which holds the mouse until the release.
    void pressAndRelease(QWidget* pressed, QPoint releaseAt);

private:
    std::unique_ptr<ui::MainWindow> m_window;
};
