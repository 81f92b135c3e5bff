#include "AccountHooks.h"
#include "QuemboHomeView.h"
#include "SetupLicenses.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"

void AccountHooks::install()
{
    QUEMBOService::hooks.newLoginView = [] { return new QuemboHomeView(); };
    GLOB::openers.setupFirst = [] { return new SetupLicenses(); };
}
