/*
 * Drives the busy overlay through GLOB::showBusy() and GLOB::hideBusy() and reads the outcome from
 * GLOB::run.busy and the list of open pop-ups. The overlay is one shared object: a hide clears the
 * pointer at once, while the object itself lives on until its fade is over. Frames are stepped by
 * hand with frames(), so an expectation holds for a known frame after creation or hiding, and
 * moving the frame counts changes what is tested.
 */
#include "support/WindowFixture.h"
#include "core/GLOB.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/PopUpManager.h"
#include "platform/ui/Style.h"
#include "platform/ui/View.h"
#include "popups/AlertSkin.h"
#include "popups/BusyPopup.h"
#include "popups/BusySpinner.h"
#include "popups/ChromeBackground.h"
#include "popups/ChromeSkin.h"
#include <QMouseEvent>
#include <QPointer>

namespace {

class BusyPopupTest : public WindowFixture {};

TEST_F(BusyPopupTest, OneOverlayHowEverManyShowsAndOneHideEndsIt)
{
    GLOB::showBusy();
    BusyPopup* busy = GLOB::run.busy;
    ASSERT_NE(busy, nullptr);
    // Shows are not counted: the second call keeps the same pointer and a single list entry, so
    // the one hide below is enough.
    GLOB::showBusy();
    EXPECT_EQ(GLOB::run.busy, busy);
    EXPECT_EQ(ui::PopUpManager::openPopUps(), QList<ui::PopUp*>{busy});
    EXPECT_FALSE(ui::PopUpManager::isModalOpen());

    // The overlay is deleted when its fade ends; a raw pointer would dangle by the last checks,
    // the QPointer turns null.
    QPointer<BusyPopup> guard = busy;
    GLOB::hideBusy();
    EXPECT_EQ(GLOB::run.busy, nullptr);
    EXPECT_FALSE(guard->isOpen());
    frames(24);
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(ui::PopUpManager::openPopUps().isEmpty());
}

TEST_F(BusyPopupTest, HideWithoutShowDoesNothing)
{
    GLOB::hideBusy();
    EXPECT_EQ(GLOB::run.busy, nullptr);
    EXPECT_TRUE(ui::PopUpManager::openPopUps().isEmpty());
}

TEST_F(BusyPopupTest, HideThenShowFadesTheOldOneOutWhileANewOneOpens)
{
    GLOB::showBusy();
    // Twelve frames on screen, so that the hide meets an overlay that has been showing, not one
    // just created.
    frames(12);
    QPointer<BusyPopup> old = GLOB::run.busy;
    GLOB::hideBusy();
    GLOB::showBusy();
    QPointer<BusyPopup> fresh = GLOB::run.busy;

    ASSERT_FALSE(fresh.isNull());
    // Both objects are alive here, so equal addresses could only mean that the fading overlay was
    // taken up again.
    EXPECT_NE(fresh.data(), old.data());
    frames(1);
    ASSERT_FALSE(old.isNull()); // still fading out
    EXPECT_TRUE(old->skin()->isFading());
    EXPECT_TRUE(fresh->isOpen());

    frames(ChromeSkin::fadeFrames());
    EXPECT_TRUE(old.isNull());
    EXPECT_TRUE(fresh->isOpen());
}

TEST_F(BusyPopupTest, IsWhiteAtTheAlphaOfItsStyleAndOutranksTheSheet)
{
    GLOB::showBusy();
    BusyPopup* busy = GLOB::run.busy;
    EXPECT_EQ(ui::Style::styleName(busy), "startScreenBack");

    busy->setProperty("backgroundColor", QColor(Qt::black)); // as a sheet rule would
    busy->setBackgroundAlpha(0.6);
    frames(1);
    ChromeBackground* background = busy->skin()->background();
    EXPECT_FALSE(background->isHidden());
    // The black set above is ignored, while the alpha given through the setter is taken over.
    EXPECT_EQ(background->fillColor(), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_DOUBLE_EQ(background->fillAlpha(), 0.6);
    EXPECT_EQ(background->strokeColor(), std::nullopt); // no outline on this chrome
}

TEST_F(BusyPopupTest, IsCentredAtTheFrameAfterCreationAndLetsTapsThrough)
{
    // Sits under the overlay and accepts the release, so a tap that passes through is counted
    // exactly once.
    struct CountingView : ui::View {
        int taps = 0;
        void mouseReleaseEvent(QMouseEvent* e) override
        {
            e->accept();
            ++taps;
        }
    };
    auto* view = new CountingView();
    window().navigator()->pushView(view);
    GLOB::showBusy();
    BusyPopup* busy = GLOB::run.busy;

    // A layout pass alone does not place the overlay; the next frame does.
    layoutPass();
    EXPECT_FALSE(busy->isPlaced());
    frames(1);
    EXPECT_TRUE(busy->isPlaced());
    EXPECT_EQ(busy->geometry().center().x(), window().rect().center().x());
    EXPECT_NEAR(busy->geometry().center().y(), window().rect().center().y(), 1);
    EXPECT_LT(busy->width(), window().width() / 4); // a small box, not a screen
    // It holds its spinner whole, also before Qt's posted layout requests have run.
    EXPECT_GE(busy->width(), busy->spinner()->width());
    EXPECT_GE(busy->height(), busy->spinner()->height());
    // geometry() is relative to the spinner's parent, so it is shifted into the overlay's
    // coordinates: with pos() (5,5) and a mapped origin of (15,25) the shift is (10,20).
    EXPECT_TRUE(busy->rect().contains(busy->spinner()->geometry().translated(
        busy->spinner()->mapTo(busy, QPoint()) - busy->spinner()->pos())));

    tapAt(busy->geometry().center());
    EXPECT_EQ(view->taps, 1);
}

TEST_F(BusyPopupTest, OffTheStageItWaitsFrameByFrameUntilItIsOnIt)
{
    GLOB::showBusy();
    BusyPopup* busy = GLOB::run.busy;
    busy->setParent(nullptr); // taken off the top-level container before its first frame
    frames(3);
    EXPECT_FALSE(busy->isOnStage());
    EXPECT_FALSE(busy->isPlaced());

    // The wait has not run out: the first frame back on the stage places it.
    busy->setParent(&window());
    frames(1);
    EXPECT_TRUE(busy->isPlaced());
}

} // namespace
