#pragma once
// The one stack of screens. Every change of screen pushes a new view; nothing is ever popped:
// the previous view slides out, gets its off-stage notice and is deleted.
#include "View.h"
#include <QPointer>
#include <QWidget>
#include <cstdint>

namespace ui {

class View;

class Navigator : public QWidget {
    Q_OBJECT
public:
    explicit Navigator(QWidget* parent = nullptr);
    ~Navigator() override;

    // Takes ownership. A push during a running transition ends that transition first.
    void pushView(View* view);
    View* activeView() const { return m_active; }
    bool isTransitioning() const { return m_frameListener != 0; }

    // Frames a slide takes at the runtime's frame rate (at least one).
    int transitionFrames() const;

signals:
    void viewChanged(ui::View* view);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onFrame();
    void finishTransition();
    void layoutViews(double progress);

    QPointer<View> m_active;
    QPointer<View> m_leaving;
    std::uint64_t m_frameListener = 0;
    int m_frame = 0;
};

} // namespace ui
