#pragma once
#include "platform/IAppState.h"

namespace platform {

// The application's state: a test sends it to the background and back and presses the back key.
class SimAppState : public IAppState {
public:
    void ensureNativeCoreInitialised() override { ++m_nativeCoreCalls; }
    bool appStateNoticeSupported() const override { return m_noticeSupported; }
    void keepRunningInBackground() override { ++m_keepRunningCalls; }
    void restoreScreen() override { ++m_restoreScreenCalls; }
    void setKeepScreenAwake(bool on) override { m_keepAwake = on; }
    void setBackKeyFilter(std::function<bool(bool keyDown)> consume) override { m_backFilter = std::move(consume); }
    bool isActive() const override { return m_active; }
    void holdEnd() override { ++m_endHolds; }
    void releaseEnd() override { m_endHolds -= m_endHolds > 0 ? 1 : 0; }
    // The holds on the end of the process not yet released.
    int endHolds() const { return m_endHolds; }

    // Comes to the foreground: fires activated.
    void activate();
    // Goes to the background: fires appStateNotice with `reason` (when the notice is supported and
    // the reason is not empty), then deactivated.
    void deactivate(const QString& reason = {});
    // The home key: deactivate("deactivate:home").
    void pressHome() { deactivate(QStringLiteral("deactivate:home")); }
    // A back-key event; true when the installed filter consumed it.
    bool backKey(bool keyDown = true);
    void setAppStateNoticeSupported(bool on) { m_noticeSupported = on; }
    bool keepScreenAwake() const { return m_keepAwake; }
    int nativeCoreInitCalls() const { return m_nativeCoreCalls; }
    int keepRunningInBackgroundCalls() const { return m_keepRunningCalls; }
    int restoreScreenCalls() const { return m_restoreScreenCalls; }
    bool hasBackKeyFilter() const { return bool(m_backFilter); }

private:
    bool m_active = true;
    bool m_noticeSupported = true;
    bool m_keepAwake = false;
    int m_nativeCoreCalls = 0;
    int m_keepRunningCalls = 0;
    int m_restoreScreenCalls = 0;
    int m_endHolds = 0;
    std::function<bool(bool)> m_backFilter;
};

} // namespace platform
