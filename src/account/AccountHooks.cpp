/*
 * Stores two factories in static hooks; each call builds a new view, the login view under the
 * given navigator.
 */
#include "AccountHooks.h"
#include "QuemboHomeView.h"
#include "SetupLicenses.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "platform/ui/Navigator.h"

void AccountHooks::install()
{
    QUEMBOService::hooks.newLoginView = [](ui::Navigator* parent) { return new QuemboHomeView(parent); };
    GLOB::openers.setupFirst = [] { return new SetupLicenses(); };
}
