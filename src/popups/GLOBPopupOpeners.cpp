// The openers of GLOB that show the application's own pop-ups and the busy overlay.
#include "AlertPermissions.h"
#include "AlertPopup.h"
#include "BusyPopup.h"
#include "core/GLOB.h"
#include "receiver/AlertFotoPopup.h"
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
}

void GLOB::alert(const QString& title, const QString& message)
{
    auto* popUp = new AlertPopup();
    ui::PopUpManager::open(popUp, true);
    popUp->ttle_text = title;
    popUp->msg_text = message;
}

void GLOB::showBusy()
{
    BusyPopup* busy = liveBusy();
    if (!busy) {
        busy = new BusyPopup();
        heldBusy() = busy;
        run.busy = busy;
    }
    ui::PopUpManager::open(busy, false);
}

void GLOB::hideBusy()
{
    BusyPopup* busy = liveBusy();
    if (!busy)
        return;
    run.busy = nullptr;
    heldBusy() = nullptr;
    ui::PopUpManager::close(busy);
}

void GLOB::alertAskPermission()
{
    ui::PopUpManager::open(new AlertPermissions(), true);
}

// An address the pop-up would not load opens nothing: the caller resets its slot and lowers
// the busy overlay all the same.
void GLOB::alertFotoDisplay(const QString& source)
{
    if (AlertFotoPopup::pictureAddress(source).isEmpty())
        return;
    auto* popUp = new AlertFotoPopup();
    ui::PopUpManager::open(popUp, true);
    popUp->fotoSource = source;
}
