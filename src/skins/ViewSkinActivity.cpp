/*
 * Asks the shared base for the rectangle and both bars, without logos.
 */
#include "ViewSkinActivity.h"

ViewSkinActivity::ViewSkinActivity(QWidget* host)
    : ViewSkinBase(host, BackgroundRect | Bars)
{
    setObjectName(QStringLiteral("ViewSkinActivity"));
}
