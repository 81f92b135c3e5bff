#pragma once
#include "platform/IAppState.h"
#include <QObject>
#include <functional>

namespace platform {

class DesktopStage;

// Activation follows the window system's application state. A desktop has no home key, so no
// "deactivate:home" notice ever comes; keeping awake and running in the background need nothing.
class DesktopAppState : public QObject, public IAppState {
    Q_OBJECT
public:
    explicit DesktopAppState(DesktopStage& stage);
    ~DesktopAppState() override;

    void ensureNativeCoreInitialised() override {}
    bool appStateNoticeSupported() const override { return false; }
    void keepRunningInBackground() override {}
    void restoreScreen() override;
    void setKeepScreenAwake(bool) override {}
    void setBackKeyFilter(std::function<bool(bool keyDown)> consume) override;
    bool isActive() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DesktopStage& m_stage;
    bool m_active;
    std::function<bool(bool)> m_backKey;
    bool m_filterInstalled = false;
};

} // namespace platform
