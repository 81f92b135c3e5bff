/*
 * Passes `true` for the outline; layers, fading and colour come from ChromeSkin.
 */
#include "AlertSkinPermissions.h"

AlertSkinPermissions::AlertSkinPermissions(ui::PopUp* host, QWidget* parent)
    : ChromeSkin(host, true, parent)
{
}
