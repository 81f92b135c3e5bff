#include "RequestFailedNotice.h"
#include "platform/Runtime.h"
#include <memory>
#include <utility>

// The notice open now and the step that waits for it to close.
struct RequestFailedNotice::State {
    std::unique_ptr<platform::INativeDialog> dialog;
    std::function<void()> then;
};

RequestFailedNotice::State RequestFailedNotice::s;

void RequestFailedNotice::show(std::function<void()> then)
{
    // What waited for a notice that is replaced goes on now, or it would wait for good.
    std::function<void()> earlier = std::exchange(s.then, nullptr);
    platform::AlertRequest request;
    request.title = QStringLiteral("INFO");
    request.message = platform::rt().strings().get(QStringLiteral("request_failed"));
    request.theme = platform::DialogTheme::DeviceLight;
    request.options.append({QStringLiteral("OK"), platform::OptionStyle::Cancel, 1});
    s.dialog = platform::rt().dialogs().createAlert(request);
    if (s.dialog) {
        s.then = std::move(then);
        s.dialog->closed.connect([](int, const QString&) {
            // Later: the dialog is still sending its notice, and the way on may open another.
            if (auto fn = std::exchange(s.then, nullptr))
                platform::rt().scheduler().callLater(std::move(fn));
        });
        s.dialog->show();
    }
    if (earlier)
        earlier();
    if (!s.dialog && then)
        then();
}

void RequestFailedNotice::reset()
{
    s = State{};
}
