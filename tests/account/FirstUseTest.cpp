// The first-use step of the main screen: the guide, the terms prompt with the permission
// explanation, and the update check, chosen from what the device keeps.
#include "MainScreenFixture.h"
#include "account/FirstInstallGuide.h"
#include "account/TermsOfUse.h"
#include "platform/ui/Assets.h"
#include "platform/ui/PopUpManager.h"
#include "popups/AlertPermissions.h"
#include <QLabel>
#include <QPushButton>

namespace {

// The count of requests to this path shows whether the update check ran. It adds up over a test,
// so the tests compare it with a count taken earlier.
const char* kUpdate = "/tavrix/update.xml";

// The first-use step is chosen while the main screen is made, so a test sets what the device keeps
// first and calls mainScreen() afterwards.
class FirstUseTest : public MainScreenFixture {
protected:
    void settings(bool firstInstall, bool termsAccepted, bool remind = true)
    {
        GLOB::setFirstInstall(firstInstall);
        GLOB::setTermsAccepted(termsAccepted);
        HasToUpdate::setRemindUpdate(remind);
    }
    // Recognised by its message, since the title "INFO" is also used by other notices. Null if no
    // dialog is open or the top one is another.
    platform::SimNativeDialogs::AlertRef termsPrompt()
    {
        auto top = dialogs().top();
        return top && top->request.message == sim().strings().get(QStringLiteral("terms_of_use")) ? top : nullptr;
    }
    // Null both when no pop-up is open and when the top one is of another type.
    static AlertPermissions* permissionPopUp()
    {
        return qobject_cast<AlertPermissions*>(ui::PopUpManager::topPopUp());
    }
};

TEST_F(FirstUseTest, TheStepFollowsTheSettingsAsTheScreenIsMade)
{
    struct Case {
        const char* name;
        bool firstInstall, termsAccepted, remind;
        bool guide, prompt, update;
    };
    // The guide comes before everything else, even with the terms accepted; then the prompt; and
    // the update check only when both are done and the reminder is armed. Note that firstInstall
    // is true once the guide has been passed.
    const Case cases[] = {
        {"fresh install", false, false, true, true, false, false},
        {"terms accepted, guide never passed", false, true, true, true, false, false},
        {"guide passed", true, false, true, false, true, false},
        {"both done, reminder armed", true, true, true, false, false, true},
        {"both done, reminder spent", true, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings(c.firstInstall, c.termsAccepted, c.remind);
        const int updates = requests(kUpdate);
        auto* s = mainScreen();
        EXPECT_EQ(s->guide->isVisible(), c.guide);
        EXPECT_EQ(bool(termsPrompt()), c.prompt);
        EXPECT_EQ(requests(kUpdate) - updates, c.update ? 1 : 0);
        // Dialogs left open would be taken for the next case's prompt. Option 1 accepts the terms,
        // which does no harm here because settings() writes all three values anew.
        while (auto top = dialogs().top())
            dialogs().choose(top, 1);
    }
}

// One page is visible at a time, and each tap hides its page and shows the next. Leaving the last
// page stores that the guide was passed, which makes the terms prompt the next step.
TEST_F(FirstUseTest, TheGuideLeadsPageByPageToTheTermsPrompt)
{
    settings(false, false);
    auto* s = mainScreen();
    FirstInstallGuide* g = s->guide;
    ASSERT_TRUE(g->isVisible());
    EXPECT_TRUE(g->page01->isVisible());
    EXPECT_FALSE(g->page02->isVisible());

    tap(g->next01);
    EXPECT_FALSE(g->page01->isVisible());
    EXPECT_TRUE(g->page02->isVisible());
    tap(g->next02);
    EXPECT_FALSE(g->page02->isVisible());
    EXPECT_TRUE(g->page03->isVisible());

    tap(g->exit03);
    EXPECT_FALSE(g->isVisible());
    EXPECT_TRUE(GLOB::firstInstall());
    EXPECT_FALSE(termsPrompt()) << "the prompt waits for the next layout pass";
    layoutPass();
    auto prompt = termsPrompt();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->request.title, "INFO");
    EXPECT_FALSE(prompt->request.cancelable);
    // Index -1 belongs to reading the terms and 0 to accepting them; choose() takes the positions
    // 0 and 1 instead.
    EXPECT_EQ(prompt->request.options[0].index, -1);
    EXPECT_EQ(prompt->request.options[1].index, 0);
}

TEST_F(FirstUseTest, ClosingTheGuideWithTheTermsAcceptedOpensNoPrompt)
{
    settings(false, true);
    auto* s = mainScreen();
    s->page03a_clickHandler();
    // A full settle instead of a single layout pass, so a prompt that opens late would be seen as
    // well.
    settle();
    EXPECT_FALSE(termsPrompt());
    EXPECT_TRUE(GLOB::firstInstall());
}

TEST_F(FirstUseTest, ReadingTheTermsLeadsToTheTermsScreenAndThePromptComesBack)
{
    settings(true, true);
    GLOB::setTermsAccepted(false);
    mainScreen();
    // Reading is not accepting: the setting stays false, and that is what brings the prompt back
    // on the next main screen.
    dialogs().choose(termsPrompt(), 0); // read the terms (index -1)
    EXPECT_FALSE(GLOB::termsAccepted());
    settle();
    EXPECT_EQ(activeName(), "TermsOfUse");

    // back, and the automatic login leads to a new main screen with the prompt again
    active<TermsOfUse>()->backButton_clickHandler();
    settle();
    EXPECT_EQ(activeName(), "QuemboHomeView");
    mainScreen();
    EXPECT_TRUE(termsPrompt());
}

TEST_F(FirstUseTest, AcceptingOnTheFirstInstallExplainsThePermissionsOnce)
{
    settings(true, false);
    auto* s = mainScreen();
    // Taken after the screen is made, so the later comparison covers only what accepting the terms
    // sets off.
    const int updates = requests(kUpdate);
    dialogs().choose(termsPrompt(), 1); // accept (index 0)
    EXPECT_TRUE(GLOB::termsAccepted());
    EXPECT_TRUE(GLOB::firstInstall());
    EXPECT_FALSE(permissionPopUp()) << "opens at the next layout pass";
    layoutPass();
    AlertPermissions* popUp = permissionPopUp();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(requests(kUpdate), updates) << "the update check waits for the next main screen";
    EXPECT_EQ(nav().activeView(), s);

    settle();
    tap(popUp->closeRow());
    // Closing the pop-up clears this setting, so a second acceptance shows no explanation. The
    // system is asked for the camera only when the delay after the closing has run out, not at the
    // tap.
    EXPECT_FALSE(GLOB::askPermissionsFirstInstall());
    sim().advance(AlertPermissions::permissionDelayMs - 1);
    EXPECT_TRUE(sim().permissions().requests().isEmpty());
    sim().advance(1);
    EXPECT_EQ(sim().permissions().requests(), QStringList{"android.permission.CAMERA"});
    settle();

    // a later prompt, accepted again, explains nothing more
    GLOB::setTermsAccepted(false);
    mainScreen();
    dialogs().choose(termsPrompt(), 1);
    settle();
    EXPECT_FALSE(permissionPopUp());
}

// Both halves use settings that would otherwise start a step: first the guide, then the update
// check. With the station resumed on top neither may run, and the first-install setting must stay
// false so that the step is not lost.
TEST_F(FirstUseTest, NothingOfTheFirstUseGoesOverAResumedStation)
{
    settings(false, false);
    mainScreen(pair("1", "me", "1", "x", "1"));
    EXPECT_EQ(activeName(), "SystemActivePublisherNormal");
    EXPECT_FALSE(termsPrompt());
    settle();
    EXPECT_FALSE(GLOB::firstInstall()) << "the next main screen runs the step";

    settings(true, true, true);
    const int updates = requests(kUpdate);
    mainScreen(pair("1", "me", "1", "x", "1"));
    EXPECT_EQ(requests(kUpdate), updates);
}

// No dialog is created and the terms stay unaccepted, so the missing prompt does not count as
// consent and the main screen stays usable.
TEST_F(FirstUseTest, WithoutNativeDialogsThePromptWaitsForTheNextScreen)
{
    settings(true, false);
    dialogs().setSupported(false);
    auto* s = mainScreen();
    EXPECT_EQ(dialogs().createdCount(), 0);
    EXPECT_FALSE(GLOB::termsAccepted());
    EXPECT_EQ(nav().activeView(), s);
}

TEST_F(FirstUseTest, GuidePicturesFollowTheLanguage)
{
    const struct {
        const char* language;
        // The suffix is the language part of the locale, as in "pt" for pt_BR. Italian has no
        // pictures of its own here and gets the English ones.
        const char* suffix;
    } cases[] = {{"de_DE", "de"}, {"fr_FR", "fr"}, {"pt_BR", "pt"}, {"es_ES", "es"}, {"en_US", "en"}, {"it_IT", "en"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const QString home = FirstInstallGuide::homestationPicture(QLatin1String(c.language));
        const QString receiver = FirstInstallGuide::receiverPicture(QLatin1String(c.language));
        EXPECT_EQ(home, QStringLiteral("firstview_homestation_%1.png").arg(QLatin1String(c.suffix)));
        EXPECT_EQ(receiver, QStringLiteral("firstview_receiver_%1.png").arg(QLatin1String(c.suffix)));
        // A well-formed name is not enough; the picture must also load.
        EXPECT_FALSE(ui::Assets::picture(home).isNull());
        EXPECT_FALSE(ui::Assets::picture(receiver).isNull());
    }
    // Set before the main screen is made, so that the guide is built with the German pictures.
    GLOB::setLanguage(QStringLiteral("de_DE"));
    settings(false, false);
    auto* s = mainScreen();
    EXPECT_EQ(s->guide->firstViewReceiver01->property("pictureName").toString(), "firstview_receiver_de.png");
}

} // namespace
