#include "ReceiverHooks.h"
#include "ActivitiesView.h"
#include "AlertFotoPopup.h"
#include "core/GLOB.h"
#include "platform/ui/PopUpManager.h"
#include "station/SystemActivePublisherNormal.h"

void ReceiverHooks::install()
{
    // An address the pop-up would not load opens nothing: the caller resets its slot and lowers
    // the busy overlay all the same.
    GLOB::openers.alertFotoDisplay = [](const QString& source) {
        if (AlertFotoPopup::pictureAddress(source).isEmpty())
            return;
        auto* popUp = new AlertFotoPopup();
        ui::PopUpManager::open(popUp, true);
        popUp->fotoSource = source;
    };
    SystemActivePublisherNormal::newActivitiesView = [] { return new ActivitiesView(); };
}
