// The web-service client sends the user back to the login view when the network fails; the
// view belongs to the account screens, which the client library must not depend on for widgets.
#include "QuemboHomeView.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "platform/ui/Navigator.h"

void QUEMBOService::pushNewLoginView()
{
    if (GLOB::navig)
        GLOB::navig->pushView(new QuemboHomeView());
}
