#include "RequestFailedNotice.h"
#include "platform/Runtime.h"
#include <memory>

namespace {
std::unique_ptr<platform::INativeDialog>& dialog()
{
    static std::unique_ptr<platform::INativeDialog> held;
    return held;
}
} // namespace

void RequestFailedNotice::show()
{
    platform::AlertSpec spec;
    spec.title = QStringLiteral("INFO");
    spec.message = platform::rt().strings().get(QStringLiteral("request_failed"));
    spec.theme = platform::DialogTheme::DeviceLight;
    spec.options.append({QStringLiteral("OK"), platform::OptionStyle::Cancel, 1});
    dialog() = platform::rt().dialogs().createAlert(spec);
    if (dialog())
        dialog()->show();
}

void RequestFailedNotice::reset()
{
    dialog().reset();
}
