#include "HasToUpdate.h"
#include "AppSettings.h"
#include "GLOB.h"
#include "UpdateDocument.h"
#include "UpdateReminderStore.h"
#include "platform/Runtime.h"
#include <QUrl>
#include <memory>

struct HasToUpdate::State {
    platform::RequestId request = 0; // the one loader: its request under way, 0 when idle
    QString storeAddress;
    std::unique_ptr<platform::INativeDialog> dialog;
};

HasToUpdate::State HasToUpdate::s;

bool HasToUpdate::remindUpdate() { return UpdateReminderStore::remindUpdate(); }

void HasToUpdate::setRemindUpdate(bool v) { UpdateReminderStore::setRemindUpdate(v); }

void HasToUpdate::checkUserVersion()
{
    auto& web = platform::rt().web();
    if (s.request != 0)
        web.abort(s.request);
    platform::WebRequest request;
    request.method = platform::WebRequest::Method::Get;
    request.url = AppSettings::origin() + QStringLiteral("/tavrix/update.xml");
    s.request = 0;
    const platform::RequestId id = web.send(
        request,
        [](const platform::WebReply& reply) {
            s.request = 0;
            documentArrived(reply.body);
        },
        // Nothing to offer and nothing changes: the next main screen asks again.
        [](const QString&) { s.request = 0; });
    s.request = id;
}

void HasToUpdate::documentArrived(const QByteArray& body)
{
    // A check sent while an earlier offer was still open may answer after that offer was
    // answered: the run has had its one offer.
    if (!remindUpdate())
        return;
    const UpdateDocument doc = UpdateDocument::parse(body);
    const auto offer = doc.offerFor(GLOB::architecture, GLOB::versionUserOwnsArmv7, GLOB::versionUserOwnsArmv8);
    if (!offer)
        return;
    s.storeAddress = doc.androidAppStore;

    auto& dialogs = platform::rt().dialogs();
    if (!dialogs.isSupported())
        return;
    platform::AlertRequest request;
    request.title = updateNowText01;
    request.message = updateNowText02 + QLatin1Char(' ') + offer->offered + QLatin1Char('\n') + updateNowText06
                   + QLatin1Char(' ') + offer->installed;
    request.cancelable = false;
    request.options = {{updateNowText03, platform::OptionStyle::Positive, 0},
                    {updateNowText04, platform::OptionStyle::Cancel, 1}};
    s.dialog = dialogs.createAlert(request);
    if (!s.dialog)
        return;
    s.dialog->closed.connect([](int index, const QString&) {
        // Released after the signal has finished with it.
        platform::rt().scheduler().callLater([] { s.dialog.reset(); });
        offerClosed(index);
    });
    s.dialog->show();
}

void HasToUpdate::offerClosed(int index)
{
    if (index == 0) {
        const QString address = s.storeAddress;
        if (mayOpen(address))
            platform::rt().opener().openUrl(address);
    }
    setRemindUpdate(false);
}

bool HasToUpdate::mayOpen(const QString& address)
{
    // The address comes from the service: only a secure page or the store's own application.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    return scheme == storeScheme;
}

void HasToUpdate::reset()
{
    if (s.request != 0 && platform::installed())
        platform::rt().web().abort(s.request);
    s.request = 0;
    s.storeAddress.clear();
    s.dialog.reset();
    updateNowText01.clear();
    updateNowText02.clear();
    updateNowText03.clear();
    updateNowText04.clear();
    updateNowText05.clear();
    updateNowText06.clear();
}
