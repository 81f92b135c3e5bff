// Draws the home-station setup view in each of its four states at every screen size, and checks
// the renders.
#include "support/ScreenCheck.h"
#include "support/WindowFixture.h"
#include "core/GLOB.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Navigator.h"
#include "station/SetupHomeStatOrSingleNormal.h"
#include <QCoreApplication>

namespace {

using SetupView = SetupHomeStatOrSingleNormal;

class SetupScreens : public WindowFixture, public ::testing::WithParamInterface<screens::ScreenSize> {
protected:
    SetupScreens()
    {
        screens::useSize(sim(), GetParam());
        installLook();
        GLOB::navig = window().navigator();
    }
};

TEST_P(SetupScreens, EveryState)
{
    auto* view = new SetupView();
    window().navigator()->pushView(view);
    layoutPass();
    frames(window().navigator()->transitionFrames() + 2);
    for (const QString& state : view->states()) {
        SCOPED_TRACE(qPrintable(state));
        view->setCurrentState(state);
        layoutPass();
        frames(4);
        QCoreApplication::sendPostedEvents();
        EXPECT_GT(screens::checkScreen(&window(), QStringLiteral("setup_") + state, GetParam()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SetupScreens, ::testing::ValuesIn(screens::sizes()),
                         [](const auto& info) { return screens::sizeName(info.param); });

} // namespace
