/*
 * Takes only the bars from the base and replaces its bottom bar height on phones; other devices
 * keep the orientation rule.
 */
#include "ViewSkinReceiver.h"
#include "core/GLOB.h"

ViewSkinReceiver::ViewSkinReceiver(QWidget* host)
    : ViewSkinBase(host, Bars)
{
    setObjectName(QStringLiteral("ViewSkinReceiver"));
}

double ViewSkinReceiver::chooseBottomBarPercent()
{
    if (!GLOB::getIsPhone())
        return barPercentByOrientation();
    const int screenHeight = GLOB::androidScreenHeight();
    // Tested from the tallest down: 2340 px misses 2960 but reaches 2220, so it gets 8.8.
    if (screenHeight >= 2960)
        return 12.0;
    if (screenHeight >= 2220)
        return 8.8;
    return 8.0;
}
