// Apart from the fixture: the font sizes are the application's own, so a view's look needs the core.
#include "SimFixture.h"
#include "core/Tavrix.h"
#include "platform/ui/Assets.h"
#include "platform/ui/Style.h"

void SimFixture::installLook()
{
    ui::Assets::registerFonts();
    ui::Style::install();
    Tavrix::applyFontSizes(m_sim->device().densityDpi().value_or(160));
}
