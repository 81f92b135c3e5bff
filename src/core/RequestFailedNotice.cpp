#include "RequestFailedNotice.h"
#include "platform/Runtime.h"
#include <memory>
#include <utility>

namespace {
struct Held {
    std::unique_ptr<platform::INativeDialog> dialog;
    std::function<void()> then;
};
Held& held()
{
    static Held h;
    return h;
}
} // namespace

void RequestFailedNotice::show(std::function<void()> then)
{
    // What waited for a notice that is replaced goes on now, or it would wait for good.
    std::function<void()> earlier = std::exchange(held().then, nullptr);
    platform::AlertRequest request;
    request.title = QStringLiteral("INFO");
    request.message = platform::rt().strings().get(QStringLiteral("request_failed"));
    request.theme = platform::DialogTheme::DeviceLight;
    request.options.append({QStringLiteral("OK"), platform::OptionStyle::Cancel, 1});
    held().dialog = platform::rt().dialogs().createAlert(request);
    if (held().dialog) {
        held().then = std::move(then);
        held().dialog->closed.connect([](int, const QString&) {
            // Later: the dialog is still sending its notice, and the way on may open another.
            if (auto fn = std::exchange(held().then, nullptr))
                platform::rt().scheduler().callLater(std::move(fn));
        });
        held().dialog->show();
    }
    if (earlier)
        earlier();
    if (!held().dialog && then)
        then();
}

void RequestFailedNotice::reset()
{
    held() = Held{};
}
