// GLOB's pop-ups and the view after a login, opened through what the libraries above installed.
#include "GLOB.h"

void GLOB::alert(const QString& title, const QString& message)
{
    if (openers.alert)
        openers.alert(title, message);
}

void GLOB::alertAskPermission()
{
    if (openers.alertAskPermission)
        openers.alertAskPermission();
}

void GLOB::alertFotoDisplay(const QString& source)
{
    if (openers.alertFotoDisplay)
        openers.alertFotoDisplay(source);
}

void GLOB::showBusy()
{
    if (openers.showBusy)
        openers.showBusy();
}

void GLOB::hideBusy()
{
    if (openers.hideBusy)
        openers.hideBusy();
}

ui::View* GLOB::SetupFirst()
{
    return openers.setupFirst ? openers.setupFirst() : nullptr;
}
