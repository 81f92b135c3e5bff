// The application's first view is the login view on the one navigator.
#include "../core/TavrixFixture.h"
#include "account/QuemboHomeView.h"
#include "core/GLOB.h"
#include "core/Splash.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Navigator.h"

namespace {

TEST_F(TavrixTest, FirstViewIsTheLoginViewOnTheOneNavigator)
{
    startApp();
    ASSERT_TRUE(app->isComplete());
    ASSERT_NE(app->window(), nullptr);
    EXPECT_EQ(GLOB::navig, app->window()->navigator());
    // The cast gives null for any other kind of view, and the ASSERT stops the test before first
    // is used.
    auto* first = qobject_cast<QuemboHomeView*>(GLOB::navig->activeView());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isCreated());
    // The list is compared in order, so a reordered state fails like a missing one.
    EXPECT_EQ(first->states(), QStringList({"inits", "initState", "initState1", "initState2", "initState02", "initState3"}));
    // findChild() searches the whole tree below the window, so a nested splash would be found too.
    EXPECT_EQ(app->window()->findChild<Splash*>(), nullptr) << "the splash goes once the application is complete";
}

} // namespace
