/*
 * Registers the embedded resources with Qt on the first call and does nothing on later ones.
 */
#include "Assets.h"
#include <QtCore/qglobal.h>
#include <QDir>

// Outside the namespace, because Q_INIT_RESOURCE does not work inside one.
static void registerTavrixAssets() { Q_INIT_RESOURCE(assets); }

namespace platform {

void initAssets()
{
    static bool done = false;
    if (!done) {
        done = true;
        registerTavrixAssets();
    }
}

} // namespace platform
