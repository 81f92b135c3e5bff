/*
 * Asks ChromeSkin for the outline (`true`) and leaves everything else to it.
 */
#include "AlertSkinNew.h"

AlertSkinNew::AlertSkinNew(ui::PopUp* host, QWidget* parent)
    : ChromeSkin(host, true, parent)
{
}
