#include "PopUpOpeners.h"
#include "AlertPermissions.h"
#include "AlertPopup.h"
#include "BusyPopup.h"
#include "core/GLOB.h"
#include "platform/ui/PopUpManager.h"
#include <QPointer>

struct PopUpOpeners::State {
    // Guards GLOB's plain pointer: a window torn down with its pop-ups leaves no dangling overlay.
    QPointer<BusyPopup> busy;
};

PopUpOpeners::State PopUpOpeners::s;

void PopUpOpeners::install()
{
    GLOB::openers.alert = alert;
    GLOB::openers.showBusy = showBusy;
    GLOB::openers.hideBusy = hideBusy;
    GLOB::openers.alertAskPermission = alertAskPermission;
}

BusyPopup* PopUpOpeners::liveBusy()
{
    if (GLOB::run.busy && GLOB::run.busy != s.busy.data())
        GLOB::run.busy = nullptr;
    return GLOB::run.busy;
}

void PopUpOpeners::alert(const QString& title, const QString& message)
{
    auto* popUp = new AlertPopup();
    ui::PopUpManager::open(popUp, true);
    popUp->ttle_text = title;
    popUp->msg_text = message;
}

void PopUpOpeners::showBusy()
{
    BusyPopup* busy = liveBusy();
    if (!busy) {
        busy = new BusyPopup();
        s.busy = busy;
        GLOB::run.busy = busy;
    }
    ui::PopUpManager::open(busy, false);
}

void PopUpOpeners::hideBusy()
{
    BusyPopup* busy = liveBusy();
    if (!busy)
        return;
    GLOB::run.busy = nullptr;
    s.busy = nullptr;
    ui::PopUpManager::close(busy);
}

void PopUpOpeners::alertAskPermission()
{
    ui::PopUpManager::open(new AlertPermissions(), true);
}
