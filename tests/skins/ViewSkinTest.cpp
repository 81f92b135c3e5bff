/*
 * Pushes views with their skins onto the simulated window's navigator and checks which background
 * shows and how high the bars and the logo are. The tests first set the stage's size or the
 * device's values, then push a view and let its transition end before measuring. Some turn the
 * stage afterwards, or look after a single frame, to see that the skin needs no further pass to be
 * right.
 */
#include "support/WindowFixture.h"
#include "platform/ui/Assets.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/View.h"
#include "skins/SkinPicture.h"
#include "skins/ViewSkinActivity.h"
#include "skins/ViewSkinReceiver.h"
#include "skins/ViewSkinSetupLicenses.h"

namespace {

class ViewSkinTest : public WindowFixture {
protected:
    template <typename Skin>
    Skin* pushSkinned()
    {
        auto* view = new ui::View();
        // The skin is applied before the view goes onto the stage, so it has to find its
        // orientation when it gets there.
        auto* skin = Skin::apply(view);
        window().navigator()->pushView(view);
        settle();
        return skin;
    }
    void settle()
    {
        layoutPass();
        // Runs past the end of the push transition, so that sizes and visibility are read at rest.
        frames(window().navigator()->transitionFrames() + 2);
    }
    static bool showsLandscape(const ViewSkinBase* skin)
    {
        // Both halves are needed: with both pictures visible at once, neither helper returns true.
        return skin->backgroundimg_landscape()->isVisible() && !skin->backgroundimg_portrait()->isVisible();
    }
    static bool showsPortrait(const ViewSkinBase* skin)
    {
        return skin->backgroundimg_portrait()->isVisible() && !skin->backgroundimg_landscape()->isVisible();
    }
};

TEST_F(ViewSkinTest, RotationSwapsTheBackgroundAtOnceWhileBarsKeepTheirHeights)
{
    auto* skin = pushSkinned<ViewSkinActivity>();
    EXPECT_TRUE(showsPortrait(skin));
    EXPECT_DOUBLE_EQ(skin->topBarPercent(), 8);
    EXPECT_DOUBLE_EQ(skin->bottomBarPercent(), 8);
    EXPECT_EQ(skin->topBar()->height(), qRound(skin->height() * 0.08));
    // QRect::bottom() is top + height - 1, so a bar flush with the lower edge ends at height - 1.
    EXPECT_EQ(skin->bottomBar()->geometry().bottom(), skin->height() - 1);
    EXPECT_TRUE(skin->backgroundRect()->isVisible());

    // No settle() after the turn: the swap has to be done by the time turnScreen() returns.
    sim().stage().turnScreen();
    EXPECT_TRUE(showsLandscape(skin));
    EXPECT_DOUBLE_EQ(skin->topBarPercent(), 8);
    EXPECT_EQ(skin->topBar()->height(), qRound(skin->height() * 0.08)); // of the new height
}

TEST_F(ViewSkinTest, TheBackgroundTurnedAwayIsNotKeptDecoded)
{
    auto* skin = pushSkinned<ViewSkinActivity>();
    ASSERT_TRUE(showsPortrait(skin));
    // The key names this one decoded copy; it is noted while the skin still shows it.
    const qint64 portrait = skin->backgroundimg_portrait()->pixmap().cacheKey();

    sim().stage().turnScreen();
    ASSERT_TRUE(showsLandscape(skin));
    // A new request has to decode the file again and so gets a new key. The old key would mean
    // that the first copy was still held somewhere.
    EXPECT_NE(ui::Assets::picture("backportrait04.jpg").cacheKey(), portrait);

    // Turned back, it shows its picture again.
    sim().stage().turnScreen();
    ASSERT_TRUE(showsPortrait(skin));
    EXPECT_EQ(skin->backgroundimg_portrait()->pixmap().size(), QSize(540, 960));
}

TEST_F(ViewSkinTest, LandscapeBarsAreElevenPointTwoPercentAndASquareStageIsPortrait)
{
    sim().stage().resize(2220, 1080);
    EXPECT_DOUBLE_EQ(pushSkinned<ViewSkinActivity>()->topBarPercent(), 11.2);

    // Width equal to height is the border case, and it counts as portrait.
    sim().stage().resize(1200, 1200);
    auto* square = pushSkinned<ViewSkinActivity>();
    EXPECT_TRUE(showsPortrait(square));
    EXPECT_DOUBLE_EQ(square->topBarPercent(), 8);
    EXPECT_DOUBLE_EQ(square->bottomBarPercent(), 8);
}

TEST_F(ViewSkinTest, ASkinSizedOffTheStageShowsTheRightPictureFromItsFirstFrameOnIt)
{
    sim().stage().resize(2220, 1080);
    auto* view = new ui::View();
    auto* skin = ViewSkinActivity::apply(view);
    view->resize(300, 200);
    // These frames pass with the view off the stage, so its size of 300 by 200 says nothing about
    // the screen yet.
    frames(3);
    EXPECT_FALSE(skin->topBar()->isVisible());
    window().navigator()->pushView(view);
    // One frame only, before settle(): a wrong picture would be seen for a moment and then be
    // corrected, which a later check would miss.
    frames(1);
    EXPECT_TRUE(showsLandscape(skin));
    settle();
    EXPECT_DOUBLE_EQ(skin->topBarPercent(), 11.2);
    EXPECT_TRUE(skin->topBar()->isVisible());
}

TEST_F(ViewSkinTest, ReceiverBottomBarOnAPhoneFollowsTheScreenHeightInPixels)
{
    struct Case {
        int screenHeight;
        double bottom;
    };
    // Pairs on both sides of each limit: 2219 still gives 8 and 2220 gives 8.8; 2959 still gives
    // 8.8 and 2960 gives 12. A height of 0 falls into the lowest class.
    const Case cases[] = {{0, 8}, {2219, 8}, {2220, 8.8}, {2959, 8.8}, {2960, 12}, {3200, 12}};
    for (bool landscape : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.screenHeight << (landscape ? " landscape" : " portrait"));
            // The reported height varies while the stage keeps its size, so the bottom bar can
            // follow only the device's value. The top bar goes by the stage's orientation.
            sim().device().values().displayHeightPx = c.screenHeight;
            sim().stage().resize(landscape ? 2220 : 1080, landscape ? 1080 : 2220);
            auto* skin = pushSkinned<ViewSkinReceiver>();
            EXPECT_DOUBLE_EQ(skin->bottomBarPercent(), c.bottom);
            EXPECT_DOUBLE_EQ(skin->topBarPercent(), landscape ? 11.2 : 8);
        }
    }
}

TEST_F(ViewSkinTest, ReceiverBottomBarOnATabletFollowsTheOrientation)
{
    sim().device().tablet();
    // On a phone this height would give 12; a tablet has to ignore it.
    sim().device().values().displayHeightPx = 2960;
    EXPECT_DOUBLE_EQ(pushSkinned<ViewSkinReceiver>()->bottomBarPercent(), 8);
    sim().stage().resize(2560, 1600);
    EXPECT_DOUBLE_EQ(pushSkinned<ViewSkinReceiver>()->bottomBarPercent(), 11.2);
}

TEST_F(ViewSkinTest, MainScreenLogoIsTwentyFourPercentOnAPhoneAndByOrientationOnATablet)
{
    struct Case {
        bool tablet;
        bool landscape;
        double percent;
    };
    // The tablet's 16 and 22.4 are twice the bar heights of 8 and 11.2 percent; the phone's 24 is
    // the same either way up.
    for (const Case& c : {Case{false, false, 24}, Case{false, true, 24}, Case{true, false, 16}, Case{true, true, 22.4}}) {
        SCOPED_TRACE(testing::Message() << (c.tablet ? "tablet" : "phone") << (c.landscape ? " landscape" : " portrait"));
        useDevice(c.tablet);
        // Swaps the width and height that useDevice() left, so it has to come after that call.
        if (c.landscape)
            sim().stage().resize(sim().stage().heightPx(), sim().stage().widthPx());
        auto* skin = pushSkinned<ViewSkinSetupLicenses>();
        EXPECT_DOUBLE_EQ(skin->logoPercent(), c.percent);
        // Percent of the skin's height, rounded to whole pixels: at a height of 1000, 22.4 percent
        // would be 224.
        EXPECT_EQ(skin->logoNormal()->height(), qRound(skin->height() * c.percent / 100));
        EXPECT_TRUE(skin->logoNormal()->isVisible());
        EXPECT_FALSE(skin->logoiPhoneX()->isVisible());
    }
}

TEST_F(ViewSkinTest, TheSkinLetsTapsThroughToTheView)
{
    auto* skin = pushSkinned<ViewSkinActivity>();
    const QPoint middle = skin->mapTo(&window(), skin->rect().center());
    // childAt() passes over widgets that are transparent for mouse events, so in the middle it
    // finds the view beneath the skin.
    EXPECT_EQ(window().childAt(middle), skin->hostComponent());
}

} // namespace
