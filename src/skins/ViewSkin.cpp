/*
 * Asks the shared base for the background rectangle, without bars or logos.
 */
#include "ViewSkin.h"

ViewSkin::ViewSkin(QWidget* host)
    : ViewSkinBase(host, BackgroundRect)
{
    setObjectName(QStringLiteral("ViewSkin"));
}
