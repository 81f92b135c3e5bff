#pragma once
#include "platform/IAppState.h"
#include <QObject>
#include <functional>

namespace platform {

class DesktopStage;

// Activation follows the window system's application state; every move to the background
// (minimised, another window in front) is noticed as "deactivate:background". Closing the window
// is what the home key is on a phone: it is noticed as "deactivate:home", and the window stays
// until the roads that hold the end have got out, for closeGraceMs at most. Keeping awake and
// running in the background need nothing.
class DesktopAppState : public QObject, public IAppState {
    Q_OBJECT
public:
    explicit DesktopAppState(DesktopStage& stage);
    ~DesktopAppState() override;

    void ensureNativeCoreInitialised() override {}
    static constexpr int closeGraceMs = 2000;

    bool appStateNoticeSupported() const override { return true; }
    void keepRunningInBackground() override {}
    void restoreScreen() override;
    void setKeepScreenAwake(bool) override {}
    void setBackKeyFilter(std::function<bool(bool keyDown)> consume) override;
    bool isActive() const override;
    void holdEnd() override;
    void releaseEnd() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DesktopStage& m_stage;
    bool m_active;
    std::function<bool(bool)> m_backKey;
    bool m_filterInstalled = false;
    int m_endHolds = 0;
    bool m_closing = false;
    bool m_closed = false;

    bool keepOpenOnClose();
    void finishClose();
};

} // namespace platform
