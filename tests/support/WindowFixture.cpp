#include "WindowFixture.h"
#include "ResetStatics.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Style.h"
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace {
// Font sizes set by one test must not reach the next.
const bool styleReset = registerStaticReset([] {
    ui::Style::reset();
    if (qApp)
        qApp->setStyleSheet(QString());
});
}

WindowFixture::WindowFixture()
{
    m_window = std::make_unique<ui::MainWindow>();
    m_window->show();
}

WindowFixture::~WindowFixture()
{
    m_window.reset();
    flushDeletes();
}

void WindowFixture::frames(int n)
{
    QCoreApplication::sendPostedEvents();
    for (int i = 0; i < n; ++i) {
        sim().frames(1);
        QCoreApplication::sendPostedEvents();
    }
    flushDeletes();
}

void WindowFixture::layoutPass()
{
    sim().scheduler().runLayoutPass();
    flushDeletes();
}

void WindowFixture::flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void WindowFixture::tapAt(QPoint windowPoint)
{
    QWidget* target = m_window->childAt(windowPoint);
    if (!target)
        target = m_window.get();
    const QPointF local = target->mapFrom(m_window.get(), windowPoint);
    const QPointF global = m_window->mapToGlobal(QPointF(windowPoint));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

void WindowFixture::pressAndRelease(QWidget* pressed, QPoint releaseAt)
{
    const QPoint pressAt = pressed->mapTo(m_window.get(), pressed->rect().center());
    QWidget* target = m_window->childAt(pressAt);
    if (!target)
        target = m_window.get();
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(target->mapFrom(m_window.get(), at)), m_window->mapToGlobal(QPointF(at)),
                      Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    send(QEvent::MouseButtonPress, pressAt, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, releaseAt, Qt::NoButton);
}

void WindowFixture::tap(QWidget* widget)
{
    tap(widget, widget->rect().center());
}

void WindowFixture::tap(QWidget* widget, QPoint offset)
{
    tapAt(widget->mapTo(m_window.get(), offset));
}
