// The terms screen: the pages it opens by language, the way back, and its sizes.
#include "AccountFixture.h"
#include "account/TermsOfUse.h"
#include "core/AppSettings.h"
#include <QPushButton>

namespace {

// Drives the terms screen through simulated taps and checks what reaches the URL opener, which
// view is active after going back, and how large the bars and the panel become. The opener's list
// grows through a whole test, so the language test reads it relative to its length before each
// pair of taps. The size test builds the view itself instead of calling open, because it must look
// at the panel before the view is pushed.
class TermsOfUseTest : public AccountFixture {};

TEST_F(TermsOfUseTest, RowsOpenThePagesOfTheLanguageOnTheWebSite)
{
    const struct {
        const char* language;
        const char* privacy;
        const char* terms;
    } cases[] = {
        {"pt_BR", "/pt-br/tavrixapp-politica-de-privacidade/", "/pt-br/tavrixapp-termos-de-uso/"},
        {"de_DE", "/de/datenschutz-bestimmungen-tavrixapp/", "/tavrix-terms-of-service/"},
        {"es_ES", "/es/privacy-policy-of-tavrixapp/", "/tavrix-terms-of-service/"},
        {"fr_FR", "/fr/privacy-policy-of-tavrixapp/", "/tavrix-terms-of-service/"},
        {"en_US", "/privacy-policy-of-tavrixapp/", "/tavrix-terms-of-service/"},
        {"it_IT", "/privacy-policy-of-tavrixapp/", "/tavrix-terms-of-service/"},
    };
    auto* v = open<TermsOfUse>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The same view stays open while the language changes, so a page address fixed when the
        // view was built would fail from the second case on.
        GLOB::setLanguage(QLatin1String(c.language));
        const auto before = sim().opener().urls().size();
        tap(v->privacyRow);
        tap(v->termsRow);
        // Stops the test if a tap opened nothing, as at(before + 1) would then read past the end
        // of the list.
        ASSERT_EQ(sim().opener().urls().size(), before + 2);
        EXPECT_EQ(sim().opener().urls().at(before), AppSettings::webSite() + c.privacy);
        EXPECT_EQ(sim().opener().urls().at(before + 1), AppSettings::webSite() + c.terms);
    }
    EXPECT_TRUE(web().all().empty()) << "the pages are the browser's business";
}

TEST_F(TermsOfUseTest, BackAlwaysLeadsToTheLoginView)
{
    auto* v = open<TermsOfUse>();
    EXPECT_EQ(v->windowTitle(), "Terms of Use");
    tap(v->backButton);
    settle();
    EXPECT_EQ(nav().activeView()->objectName(), "QuemboHomeView");
}

TEST_F(TermsOfUseTest, BarsAndPanelTakeTheirShareOnceOnTheStage)
{
    struct Case {
        const char* name;
        bool tablet;
        QSize stage;
        double bar, panel;
    };
    const Case cases[] = {
        {"phone, portrait", false, {1080, 1920}, 0.08, 0.9},
        {"tablet, landscape", true, {2560, 1600}, 0.112, 0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useScreen(c.tablet, c.stage);
        auto* v = new TermsOfUse();
        // Asks isHidden because isVisible is false for any child of a view that is not shown yet,
        // hidden itself or not.
        EXPECT_TRUE(v->panel->isHidden()) << "invisible until sized";
        nav().pushView(v);
        settle();
        ASSERT_TRUE(v->panel->isVisible());
        // The share is cut to whole pixels: a view 1920 high with 0.08 gives 153.6, so 153.
        EXPECT_EQ(v->topBar->height(), int(v->height() * c.bar));
        EXPECT_EQ(v->bottomBar->height(), int(v->height() * c.bar));
        EXPECT_EQ(v->panel->width(), int(v->width() * c.panel));
    }
}

} // namespace
