/*
 * Opens and closes pop-ups through the static ui::PopUpManager calls in a simulated window and
 * checks stacking, modality, removal, sizing and background colour. The fixture first pushes a
 * TapView, and both it and TestPopUp count the mouse releases they accept, so the counters show
 * which widget a tap reached. Creation and fade-out are stepped with layoutPass() and frames(),
 * which lets a test look at the state between two steps.
 */
#include "support/WindowFixture.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/ModalBlock.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/PopUp.h"
#include "platform/ui/PopUpManager.h"
#include "platform/ui/View.h"
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// A pop-up that counts its taps and its creation, and fades out over `closeFrames` frames.
class TestPopUp : public ui::PopUp {
public:
    explicit TestPopUp(int closeFrames = 0)
        : m_closeFrames(closeFrames)
    {
        // The layout passes the body's 200x100 minimum on to the pop-up; the percent size test
        // needs that lower bound.
        auto* layout = new QVBoxLayout(this);
        auto* body = new QWidget(this);
        body->setMinimumSize(200, 100);
        layout->addWidget(body);
    }
    int created = 0;
    int taps = 0;

protected:
    void creationComplete() override { ++created; }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // An ignored mouse event would travel on to the parent widget in Qt, so accepting it keeps
        // one tap from being counted twice.
        e->accept();
        ++taps;
    }
    void popUpClosing(std::function<void()> remove) override
    {
        // Without a fade the removal runs inside this call and no frame listener is registered.
        if (m_closeFrames == 0) {
            remove();
            return;
        }
        // The lambda outlives this call, so the countdown and the id live in shared pointers. The
        // id is known only once addFrameListener() has returned, and the lambda reads it through
        // the pointer later. With three frames the count goes 3, 2, 1, 0 and remove() runs in the
        // third.
        auto left = std::make_shared<int>(m_closeFrames);
        auto id = std::make_shared<platform::FrameListenerId>();
        *id = platform::rt().scheduler().addFrameListener([left, id, remove] {
            if (--*left == 0) {
                // Unregister before remove(), which may destroy the pop-up; the lambda captures no
                // this, so it doesn't depend on the pop-up still being there.
                platform::rt().scheduler().removeFrameListener(*id);
                remove();
            }
        });
    }

private:
    int m_closeFrames;
};

// A view that counts taps that reach it.
class TapView : public ui::View {
public:
    int taps = 0;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        e->accept();
        ++taps;
    }
};

class PopUpManagerTest : public WindowFixture {
protected:
    PopUpManagerTest()
    {
        view = new TapView();
        window().navigator()->pushView(view);
        frames(1);
    }
    TapView* view;
};

TEST_F(PopUpManagerTest, CreationCompletesAtTheFirstLayoutPassAfterOpening)
{
    auto* popUp = new TestPopUp();
    ui::PopUpManager::open(popUp, true);
    EXPECT_TRUE(popUp->isOpen());
    EXPECT_TRUE(popUp->isOnStage());
    EXPECT_EQ(popUp->created, 0); // never within the opener's turn

    layoutPass();
    EXPECT_EQ(popUp->created, 1);
    EXPECT_TRUE(popUp->isCreated());
}

TEST_F(PopUpManagerTest, EachNewPopUpStandsAboveTheOthersAndOnlyTheTopOneTakesTaps)
{
    auto* lower = new TestPopUp();
    auto* upper = new TestPopUp();
    ui::PopUpManager::open(lower, true);
    ui::PopUpManager::open(upper, true);
    lower->placeAt(0, 0);
    upper->placeAt(0, 0);
    frames(1);

    // The list is in opening order, with the top pop-up last.
    EXPECT_EQ(ui::PopUpManager::openPopUps(), (QList<ui::PopUp*>{lower, upper}));
    EXPECT_EQ(ui::PopUpManager::topPopUp(), upper);

    tapAt(QPoint(10, 10));                 // where both pop-ups lie
    tapAt(QPoint(window().width() - 5, window().height() - 5)); // on the modal block
    // The count stays at 1 after two taps, so the second one was swallowed by the block and
    // reached neither pop-up nor view.
    EXPECT_EQ(upper->taps, 1);
    EXPECT_EQ(lower->taps, 0);
    EXPECT_EQ(view->taps, 0);
}

TEST_F(PopUpManagerTest, ClosingRemovesAfterTheFadeAndASecondCloseIsIgnored)
{
    // QPointer becomes null when the object is destroyed, so the test can watch for removal
    // without holding a dangling pointer.
    QPointer<TestPopUp> popUp = new TestPopUp(3);
    ui::PopUpManager::open(popUp, true);
    frames(1);

    ui::PopUpManager::close(popUp);
    ui::PopUpManager::close(popUp); // already closing
    // Closing takes effect at once for the manager's lists and the modal state, although the
    // widget itself lives until its fade ends.
    EXPECT_FALSE(popUp->isOpen());
    EXPECT_TRUE(ui::PopUpManager::openPopUps().isEmpty());
    EXPECT_FALSE(ui::PopUpManager::isModalOpen());

    frames(2);
    ASSERT_FALSE(popUp.isNull()); // still fading out
    frames(1);
    EXPECT_TRUE(popUp.isNull());
    EXPECT_TRUE(window().findChildren<ui::ModalBlock*>().isEmpty());

    // With the block gone, taps reach the view again.
    tapAt(QPoint(5, 5));
    EXPECT_EQ(view->taps, 1);
}

TEST_F(PopUpManagerTest, ClosingAPopUpThatWasNeverOpenedDoesNothing)
{
    // This pop-up is on the stack, so a close() that deleted it would be undefined behaviour.
    TestPopUp popUp;
    ui::PopUpManager::close(&popUp);
    EXPECT_FALSE(popUp.isOpen());
    EXPECT_TRUE(ui::PopUpManager::openPopUps().isEmpty());
    EXPECT_TRUE(window().findChildren<ui::ModalBlock*>().isEmpty());
}

TEST_F(PopUpManagerTest, ANonModalPopUpLetsTapsThroughBesideIt)
{
    auto* popUp = new TestPopUp();
    ui::PopUpManager::open(popUp, false);
    popUp->placeAt(0, 0);
    frames(1);

    EXPECT_FALSE(ui::PopUpManager::isModalOpen());
    tapAt(QPoint(window().width() - 5, window().height() - 5));
    EXPECT_EQ(view->taps, 1);
    EXPECT_EQ(popUp->taps, 0);
}

TEST_F(PopUpManagerTest, PercentSizesFollowTheContainerButNeverSqueezeTheContent)
{
    auto* popUp = new TestPopUp();
    popUp->setPercentWidth(50);
    popUp->setPercentHeight(1);
    ui::PopUpManager::open(popUp, false);
    EXPECT_EQ(popUp->width(), window().width() / 2);
    EXPECT_GE(popUp->height(), 100); // 1 % would be 22 px; the content needs more

    sim().stage().resize(2220, 1080);
    // Half of the new 2220 px, checked straight after the resize without running a frame.
    EXPECT_EQ(popUp->width(), 1110);

    // An explicit width beats the percentage: 50 % of 1080 would be 540, yet the width stays 300.
    popUp->setExplicitWidth(300);
    sim().stage().resize(1080, 2220);
    EXPECT_EQ(popUp->width(), 300);
}

TEST_F(PopUpManagerTest, TheStyleSheetBackgroundGivesWayToOneSetInCode)
{
    TestPopUp popUp;
    EXPECT_FALSE(popUp.backgroundColor().has_value());
    popUp.setProperty("backgroundColor", QColor(Qt::red)); // what a sheet's qproperty does
    EXPECT_EQ(popUp.backgroundColor(), QColor(Qt::red));
    // The order matters here: the property is taken while no colour is set in code, and later
    // property writes are ignored.
    popUp.setBackgroundColor(Qt::white);
    popUp.setProperty("backgroundColor", QColor(Qt::blue));
    EXPECT_EQ(popUp.backgroundColor(), QColor(Qt::white));
}

} // namespace
