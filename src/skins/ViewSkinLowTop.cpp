/*
 * Takes the base's background rectangle and logo groups and leaves out the bars.
 */
#include "ViewSkinLowTop.h"

ViewSkinLowTop::ViewSkinLowTop(QWidget* host)
    : ViewSkinBase(host, BackgroundRect | Logos)
{
    setObjectName(QStringLiteral("ViewSkinLowTop"));
}
