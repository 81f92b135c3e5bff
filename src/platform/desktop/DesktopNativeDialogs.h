#pragma once
#include "platform/INativeDialogs.h"

class QPalette;

namespace platform {

class DesktopStage;

// Our own dialogs in place of a phone's native ones, opened over the application's window.
// They need a widget application; under a bare GUI application nothing can be made.
class DesktopNativeDialogs : public INativeDialogs {
public:
    explicit DesktopNativeDialogs(DesktopStage& stage);

    bool isSupported() const override;
    std::unique_ptr<INativeDialog> createAlert(const AlertRequest& request) override;
    std::unique_ptr<INativeDialog> createActionSheet(const AlertRequest& request) override;
    std::unique_ptr<IProgressDialog> createProgress(const QString& title, DialogTheme theme, bool cancelable,
                                                    ProgressStyle style = ProgressStyle::Bar) override;
    std::unique_ptr<IActivityIndicator> createActivityIndicator(DialogTheme theme) override;

    // The light theme is a fixed light palette; the others follow the desktop's own.
    static QPalette paletteFor(DialogTheme theme);

private:
    DesktopStage& m_stage;
};

} // namespace platform
