// Draws the login view in each of its states, the terms-of-use screen and the remote-logout view
// at every screen size, and checks the renders.
#include "AccountFixture.h"
#include "account/QuemboHomeView.h"
#include "account/RemoteLogout.h"
#include "account/SetupLicenses.h"
#include "core/HasToUpdate.h"
#include "account/TermsOfUse.h"
#include "support/skins/ScreenCheck.h"
#include <QCoreApplication>
#include <QLineEdit>

namespace {

// The screen size is the test parameter. GoogleTest sets it before the fixture is constructed, so
// the constructor may already read it with GetParam().
class AccountScreens : public AccountFixture, public ::testing::WithParamInterface<screens::ScreenSize> {
protected:
    AccountScreens()
    {
        screens::useSize(sim(), GetParam());
        installLook();
    }
    void check(const char* screen)
    {
        // Posted events go out first, because what they change can call for a new layout; the pass
        // after them settles that before the picture is taken.
        QCoreApplication::sendPostedEvents();
        layoutPass();
        EXPECT_GT(screens::checkScreen(&window(), QString::fromLatin1(screen), GetParam()), 0);
    }
};

// One view is led through its states in order, so each check relies on the steps before it; a step
// left out changes what the later renders show.
TEST_P(AccountScreens, LoginViewStates)
{
    auto* v = open<QuemboHomeView>();
    ASSERT_EQ(v->currentState(), "initState");
    check("login_start");
    v->button6_clickHandler();
    settle();
    check("login_question");
    v->button10_clickHandler();
    settle();
    v->username02->setText(QStringLiteral("rex"));
    check("login_form");
    v->button7_clickHandler();
    settle();
    ASSERT_EQ(v->currentState(), "initState2");
    v->username2->setText(QStringLiteral("rex"));
    v->email2->setText(QStringLiteral("rex@example.org"));
    check("login_registration");
    // The callback is called by hand with an empty element, so no web reply is needed; the stored
    // name, password and mail are set beforehand.
    GLOB::setUserName(QStringLiteral("rex"));
    GLOB::setUserPass(QStringLiteral("secret-pw"));
    GLOB::setUserEmail(QStringLiteral("rex@example.org"));
    v->registercallback(QStringLiteral("<a/>"));
    settle();
    ASSERT_EQ(v->currentState(), "initState3");
    check("login_created");
}

TEST_P(AccountScreens, TermsOfUse)
{
    open<TermsOfUse>();
    check("terms");
}

TEST_P(AccountScreens, RemoteLogoutWaiting)
{
    GLOB::licenseID = QStringLiteral("42");
    open<RemoteLogout>();
    frames(4);
    check("remote_logout");
}

// Opened in a large window, then the window is made smaller: the login view and the main screen
// follow, and nothing is lost.
using AccountScreensResized = AccountScreens;
// The alias gives these tests a suite name of their own, so that they can be instantiated with the
// desktop sizes alone.
TEST_P(AccountScreensResized, LoginViewAndMainScreenFollowAResize)
{
    const screens::ScreenSize& size = GetParam();
    sim().stage().resize(1920, 1080);
    auto* v = open<QuemboHomeView>();
    v->button6_clickHandler();
    settle();
    sim().stage().resize(size.stage.width(), size.stage.height());
    settle();
    check("resized_login_question");

    // With the guide passed and the terms accepted, neither covers the main screen in the render.
    GLOB::setFirstInstall(true);
    GLOB::setTermsAccepted(true);
    sim().stage().resize(1920, 1080);
    GLOB::SER()->firstLogIn(QStringLiteral("rex"), QStringLiteral("pw"), {});
    // The reply grants one license with both availabilities at 1, and is given before the main
    // screen opens.
    web().answerNext(QStringLiteral("/interfaces/login.xml"),
                     loginReply("OK", "<license><id>1</id><name>Home</name><homestation_available>1</homestation_available>"
                                      "<receiver_available>1</receiver_available></license>"));
    open<SetupLicenses>();
    sim().stage().resize(size.stage.width(), size.stage.height());
    settle();
    check("resized_main");
}

INSTANTIATE_TEST_SUITE_P(DesktopSizes, AccountScreensResized, ::testing::ValuesIn(screens::desktopSizes()),
                         [](const auto& info) { return screens::sizeName(info.param); });

INSTANTIATE_TEST_SUITE_P(Sizes, AccountScreens, ::testing::ValuesIn(screens::sizes()),
                         [](const auto& info) { return screens::sizeName(info.param); });

} // namespace
