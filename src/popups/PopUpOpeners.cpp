#include "PopUpOpeners.h"
#include "AlertPermissions.h"
#include "AlertPopup.h"
#include "BusyPopup.h"
#include "core/GLOB.h"
#include "platform/ui/PopUpManager.h"
#include <QPointer>

namespace {
// Guards GLOB's plain pointer: a window torn down with its pop-ups leaves no dangling overlay.
QPointer<BusyPopup>& heldBusy()
{
    static QPointer<BusyPopup> busy;
    return busy;
}

BusyPopup* liveBusy()
{
    if (GLOB::run.busy && GLOB::run.busy != heldBusy().data())
        GLOB::run.busy = nullptr;
    return GLOB::run.busy;
}

void alert(const QString& title, const QString& message)
{
    auto* popUp = new AlertPopup();
    ui::PopUpManager::open(popUp, true);
    popUp->ttle_text = title;
    popUp->msg_text = message;
}

void showBusy()
{
    BusyPopup* busy = liveBusy();
    if (!busy) {
        busy = new BusyPopup();
        heldBusy() = busy;
        GLOB::run.busy = busy;
    }
    ui::PopUpManager::open(busy, false);
}

void hideBusy()
{
    BusyPopup* busy = liveBusy();
    if (!busy)
        return;
    GLOB::run.busy = nullptr;
    heldBusy() = nullptr;
    ui::PopUpManager::close(busy);
}

void alertAskPermission()
{
    ui::PopUpManager::open(new AlertPermissions(), true);
}
} // namespace

void PopUpOpeners::install()
{
    GLOB::openers.alert = alert;
    GLOB::openers.showBusy = showBusy;
    GLOB::openers.hideBusy = hideBusy;
    GLOB::openers.alertAskPermission = alertAskPermission;
}
