#pragma once
#include "platform/IStage.h"
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace platform {

// The stage is the application's top-level window. The view runtime hands it over once it made
// the window; until then the size that window opens at stands in. A desktop never turns.
class DesktopStage : public QObject, public IStage {
    Q_OBJECT
public:
    DesktopStage();

    void setWindow(QWidget* window);
    // The size the window opens at on a screen with this much room: the screens as drawn for a
    // tablet held across (1280 x 800), or the largest of that shape that leaves a tenth of the
    // room free.
    static QSize openingSize(QSize available);
    // The smallest the window may be made: 800 x 600, or all of a smaller screen.
    static QSize smallestSize(QSize available);
    QWidget* window() const { return m_window; }
    // Asked when the window is about to close; true keeps it open for now.
    void setCloseFilter(std::function<bool()> keepOpen) { m_closeFilter = std::move(keepOpen); }

    int widthPx() const override;
    int heightPx() const override;
    double pixelRatio() const override;
    bool autoOrients() const override { return m_autoOrients; }
    void setAutoOrients(bool on) override { m_autoOrients = on; }
    void setDefaultOrientation() override {}
    DeviceOrientation deviceOrientation() const override { return DeviceOrientation::Default; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    bool m_autoOrients = false;
    std::function<bool()> m_closeFilter;
};

} // namespace platform
