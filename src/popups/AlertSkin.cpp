/*
 * Replaces the base skin's background rule so that the fill also takes the host's alpha, and uses
 * a smaller corner radius.
 */
#include "AlertSkin.h"
#include "ChromeBackground.h"
#include "platform/ui/PopUp.h"

AlertSkin::AlertSkin(ui::PopUp* host, QWidget* parent)
    : ChromeSkin(host, false, parent)
{
    background()->setCornerRadius(12);
    // The base constructor's own call cannot reach this override, so the alpha is first applied
    // here.
    updateBackground();
}

void AlertSkin::updateBackground()
{
    const auto colour = hostComponent() ? hostComponent()->backgroundColor() : std::nullopt;
    background()->setVisible(colour.has_value());
    if (colour)
        background()->setFill(*colour, hostComponent()->backgroundAlpha());
}
