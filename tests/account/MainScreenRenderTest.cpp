// Draws the main screen in each of its states at every screen size and checks the renders.
#include "MainScreenFixture.h"
#include "account/AppLock.h"
#include "account/FirstInstallGuide.h"
#include "support/skins/ScreenCheck.h"
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

class MainScreenRender : public MainScreenFixture, public ::testing::WithParamInterface<screens::ScreenSize> {
protected:
    MainScreenRender()
    {
        screens::useSize(sim(), GetParam());
        installLook();
    }
    void check(const char* screen, const screens::CheckOptions& options = {})
    {
        QCoreApplication::sendPostedEvents();
        EXPECT_GT(screens::checkScreen(&window(), QString::fromLatin1(screen), GetParam(), options), 0);
    }
};

TEST_P(MainScreenRender, WithPairs)
{
    firstUseDone();
    SetupLicenses* s = mainScreen(freePair() + pair("2", "x", "0", "y", "1") + pair("3", "x", "1", "y", "1"));
    ASSERT_EQ(activeName(), "SetupLicenses");
    EXPECT_EQ(s->spinlist->count(), 3);
    EXPECT_TRUE(s->homestatbutton->isEnabled());
    check("main_pairs");
}

TEST_P(MainScreenRender, WithoutPairs)
{
    firstUseDone();
    SetupLicenses* s = mainScreen(QByteArray());
    ASSERT_EQ(activeName(), "SetupLicenses");
    EXPECT_FALSE(s->homestatbutton->isEnabled());
    EXPECT_FALSE(s->receiverbutton->isEnabled());
    check("main_nopairs");
}

TEST_P(MainScreenRender, Locked)
{
    firstUseDone();
    GLOB::setAppDeactivation(true);
    SetupLicenses* s = mainScreen();
    ASSERT_TRUE(s->logoutGroup->isVisible());
    check("main_locked");
}

TEST_P(MainScreenRender, FirstInstallGuide)
{
    firstUseDone(false);
    SetupLicenses* s = mainScreen();
    frames(4);
    ASSERT_TRUE(s->guide->isVisible());
    for (const char* page : {"guide1", "guide2", "guide3"}) {
        check(page, {.layers = {s->guide}});
        QPushButton* next = s->guide->next01->isVisible() ? s->guide->next01 : s->guide->next02;
        if (!next->isVisible())
            break;
        next->click();
        frames(2);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MainScreenRender, ::testing::ValuesIn(screens::sizes()),
                         [](const auto& info) { return screens::sizeName(info.param); });

} // namespace
