#include "Navigator.h"
#include "View.h"
#include "Assets.h"
#include "platform/Runtime.h"
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {
constexpr int kSlideMs = 250;
}

Navigator::Navigator(QWidget* parent)
    : QWidget(parent)
{
}

Navigator::~Navigator()
{
    if (m_frameListener && platform::installed())
        platform::rt().scheduler().removeFrameListener(m_frameListener);
}

int Navigator::transitionFrames() const
{
    const int rate = platform::rt().scheduler().frameRate();
    return std::max(1, static_cast<int>(std::lround(rate * kSlideMs / 1000.0)));
}

void Navigator::pushView(View* view)
{
    if (!view || view == m_active)
        return;
    if (m_frameListener)
        finishTransition();

    m_leaving = m_active;
    m_active = view;
    view->setParent(this);
    view->setGeometry(rect());
    view->show();
    view->raise();
    view->setOnStage(this, true);

    if (!m_leaving) {
        layoutViews(1.0);
        emit viewChanged(view);
        return;
    }
    // The leaving view takes no more input while it slides out.
    m_leaving->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    m_frame = 0;
    layoutViews(0.0);
    m_frameListener = platform::rt().scheduler().addFrameListener([this] { onFrame(); });
    emit viewChanged(view);
}

void Navigator::onFrame()
{
    ++m_frame;
    const int frames = transitionFrames();
    if (m_frame >= frames) {
        finishTransition();
        return;
    }
    layoutViews(static_cast<double>(m_frame) / frames);
}

void Navigator::finishTransition()
{
    if (m_frameListener) {
        platform::rt().scheduler().removeFrameListener(m_frameListener);
        m_frameListener = 0;
    }
    layoutViews(1.0);
    if (View* old = m_leaving) {
        m_leaving = nullptr;
        old->hide();
        old->setOnStage(this, false);
        // Deferred: the leaving view may be the one whose handler pushed the new view.
        if (!old->keptWhenLeft()) {
            // The pictures only that view showed need not stay decoded. A widget tells of its
            // end before its children go, so the notice comes from a last child of its own.
            auto* last = new QObject(old);
            connect(last, &QObject::destroyed, [] { Assets::releaseUnheld(); });
            old->deleteLater();
        }
    }
}

void Navigator::layoutViews(double progress)
{
    const int w = width();
    const int offset = static_cast<int>(std::lround(w * (1.0 - progress)));
    if (m_active)
        m_active->setGeometry(offset, 0, w, height());
    if (m_leaving)
        m_leaving->setGeometry(offset - w, 0, w, height());
}

void Navigator::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutViews(m_frameListener ? static_cast<double>(m_frame) / transitionFrames() : 1.0);
}

} // namespace ui
