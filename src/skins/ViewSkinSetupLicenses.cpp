/*
 * Takes the background rectangle and logo groups, and replaces the base's logo height of 0.
 */
#include "ViewSkinSetupLicenses.h"
#include "core/GLOB.h"

ViewSkinSetupLicenses::ViewSkinSetupLicenses(QWidget* host)
    : ViewSkinBase(host, BackgroundRect | Logos)
{
    setObjectName(QStringLiteral("ViewSkinSetupLicenses"));
}

double ViewSkinSetupLicenses::chooseLogoPercent()
{
    // Phones are settled first, so orientation counts only on other devices.
    if (GLOB::getIsPhone())
        return 24.0;
    return GLOB::getIsLandscape() ? 22.4 : 16.0;
}
