// Which view follows a successful login lives with the account screens, not with GLOB.
#include "SetupLicenses.h"
#include "core/GLOB.h"
#include "platform/ui/Navigator.h"

ui::View* GLOB::SetupFirst()
{
    return new SetupLicenses();
}
