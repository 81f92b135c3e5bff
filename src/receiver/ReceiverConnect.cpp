/*
 * Counts a wait of twenty seconds for the home station in a progress dialog and ends it with one
 * of two alerts. displayConnectingProcess opens the dialog and starts a one-second timer; tick
 * advances both and picks the outcome. The call counter is the gate: it grows with the frames that
 * keep calling, so they open nothing more until an alert's closing puts it back to 0. The
 * connection and logout flags are set from outside and read at the next tick, so a change can take
 * up to a second to show.
 */
#include "ReceiverConnect.h"
#include "ReceiverStation.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "platform/Runtime.h"
#include "platform/ui/Navigator.h"

ReceiverConnect::State& ReceiverConnect::state()
{
    static State s;
    return s;
}

void ReceiverConnect::reset()
{
    // The timer's id lives in the state, so it is cancelled before the state is overwritten;
    // afterwards nothing could stop the tick.
    State& s = state();
    if (s.timer && platform::installed())
        platform::rt().scheduler().cancel(s.timer);
    s = State{};
    calls = 0;
    connectedToHomestation = false;
    receiverLogoutByUser = false;
    for (QString* text : {&connectText01, &connectText02, &connectText03, &connectText04,
                          &connectText05, &connectText06, &connectText07, &connectText08,
                          &connectText09, &connectText10, &connectText11})
        *text = QString();
}

void ReceiverConnect::displayConnectingProcess()
{
    auto& dialogs = platform::rt().dialogs();
    if (!dialogs.isSupported())
        return;
    ++calls;
    if (calls != 1)
        return;

    State& s = state();
    s.dialog.reset(); // the one that closed before
    s.dialog = dialogs.createProgress(connectText11, platform::DialogTheme::DeviceLight, false,
                                      platform::ProgressStyle::Spinner);
    if (s.dialog)
        s.dialog->show();
    s.progress = 0;
    s.seconds = 0;
    if (s.dialog)
        s.dialog->setProgress(0);
    auto& scheduler = platform::rt().scheduler();
    if (s.timer)
        scheduler.cancel(s.timer);
    s.timer = scheduler.setInterval(kTickMs, &ReceiverConnect::tick);
}

void ReceiverConnect::tick()
{
    State& s = state();
    s.progress += 0.05;
    ++s.seconds;
    if (s.dialog) {
        s.dialog->setProgress(s.progress);
        s.dialog->setMessage(connectText01 + QLatin1Char(' ') + QString::number(s.seconds)
                             + QLatin1Char(' ') + connectText02);
    }
    // The whole-tick count decides: twenty additions of 0.05 need not add up to exactly 1.
    if (connectedToHomestation) {
        // Tested ahead of the limit, so a home station that appears during the twentieth second
        // still counts as available.
        stopCounting();
        showAvailable();
    } else if (s.seconds == kTicks) {
        stopCounting();
        showNotAvailable();
    }
    if (receiverLogoutByUser) {
        stopCounting();
        receiverLogoutByUser = false;
    }
}

void ReceiverConnect::stopCounting()
{
    State& s = state();
    // A second call in the same tick finds the id at 0 and cancels nothing. The dismissed dialog
    // object is kept until the next one replaces it.
    if (s.timer) {
        platform::rt().scheduler().cancel(s.timer);
        s.timer = 0;
    }
    if (s.dialog)
        s.dialog->dismiss();
}

void ReceiverConnect::showAvailable()
{
    platform::AlertRequest request;
    request.title = connectText08;
    request.message = connectText09 + QLatin1Char('\n') + connectText10;
    request.theme = platform::DialogTheme::DeviceLight;
    request.options = {{QStringLiteral("OK"), platform::OptionStyle::Cancel, -1}};
    State& s = state();
    s.alert = platform::rt().dialogs().createAlert(request);
    // Without an alert no closing will ever free the counter, so it is freed here.
    if (!s.alert) {
        calls = 0;
        return;
    }
    s.alert->closed.connect([](int, const QString&) {
        state().alert.reset();
        calls = 0;
    });
    s.alert->show();
}

void ReceiverConnect::showNotAvailable()
{
    platform::AlertRequest request;
    request.title = connectText03;
    request.message = connectText04 + QLatin1Char('\n') + connectText05;
    request.theme = platform::DialogTheme::DeviceLight;
    request.options = {{connectText06, platform::OptionStyle::Cancel, -1},
                    {connectText07, platform::OptionStyle::Positive, 0}};
    State& s = state();
    s.alert = platform::rt().dialogs().createAlert(request);
    if (!s.alert) {
        // Without the alert the owner could never wait again: count anew.
        calls = 0;
        return;
    }
    s.alert->closed.connect([](int index, const QString&) { notAvailableClosed(index); });
    s.alert->show();
}

void ReceiverConnect::logoutFailed()
{
    receiverLogoutByUser = false;
    const State& s = state();
    // An open alert frees the counter when it closes, and a running count leads to such an alert.
    // Zeroing it now would let the next offline frame open a second dialog.
    if (!s.alert && !s.timer)
        calls = 0;
}

void ReceiverConnect::notAvailableClosed(int index)
{
    state().alert.reset();
    // The option with connectText06 carries -1 and logs out; the one with connectText07 carries 0
    // and starts another count of twenty seconds.
    if (index == -1) {
        GLOB::SER()->logOut([] { QUEMBOService::pushNewLoginView(); },
                            [] { ReceiverStation::logoutFailed(); });
        // The frames still to come open no dialog.
        calls = 2;
        return;
    }
    // The call below raises the counter itself and opens a dialog only at 1, so it has to start
    // from 0.
    calls = 0;
    displayConnectingProcess();
}
