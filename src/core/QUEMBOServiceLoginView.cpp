// Apart from QUEMBOService.cpp: the client itself builds without widgets.
#include "GLOB.h"
#include "QUEMBOService.h"
#include "platform/ui/Navigator.h"

void QUEMBOService::pushNewLoginView(ui::Navigator* fallback)
{
    ui::Navigator* navigator = GLOB::navig ? GLOB::navig : fallback;
    if (navigator && hooks.newLoginView)
        navigator->pushView(hooks.newLoginView(navigator));
}
