/*
 * Steps a simulated runtime frame by frame to check how views are pushed, slid, resized and
 * deleted, and how a view's states show and hide its parts. Views of one test write their notices
 * to a shared log, so the order between two views can be compared as a single list. The ViewStates
 * tests need no main window; they install a runtime of their own and remove it after the view is
 * gone.
 */
#include "support/WindowFixture.h"
#include "platform/ui/Assets.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/View.h"
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// A view that records its notices in order.
class RecordingView : public ui::View {
public:
    explicit RecordingView(QStringList* log, QString name)
        : m_log(log)
        , m_name(std::move(name))
    {
    }
    int resizes = 0;

protected:
    void creationComplete() override { *m_log << m_name + ":created"; }
    void addedToStage() override { *m_log << m_name + ":added"; }
    void removedFromStage() override { *m_log << m_name + ":removed"; }
    // Counted and not logged, so resizes do not disturb the expected lists of notices.
    void stageResized() override { ++resizes; }

private:
    QStringList* m_log;
    QString m_name;
};

class NavigatorTest : public WindowFixture {
protected:
    ui::Navigator& navigator() { return *window().navigator(); }
    QStringList log;
};

TEST_F(NavigatorTest, FirstPushShowsTheViewAtOnceAndCreationWaitsForTheLayoutPass)
{
    auto* view = new RecordingView(&log, "a");
    navigator().pushView(view);

    EXPECT_EQ(navigator().activeView(), view);
    EXPECT_TRUE(view->isOnStage());
    // Being on stage and being created are separate steps: the push alone gives the first, and the
    // layout pass below gives the second.
    EXPECT_FALSE(view->isCreated());
    EXPECT_EQ(log, QStringList{"a:added"});
    EXPECT_EQ(view->geometry(), navigator().rect());

    layoutPass();
    EXPECT_TRUE(view->isCreated());
    EXPECT_EQ(log, (QStringList{"a:added", "a:created"}));
}

TEST_F(NavigatorTest, PushSlidesOverFramesThenRemovesAndDeletesThePreviousView)
{
    // A QPointer turns null when its view is deleted, so the test can check the deletion without
    // touching freed memory.
    QPointer<RecordingView> first = new RecordingView(&log, "a");
    navigator().pushView(first);
    // This frame lets the first view finish its creation, so that clearing the log drops both its
    // notices and leaves only those of the slide.
    frames(1);
    log.clear();

    QPointer<RecordingView> second = new RecordingView(&log, "b");
    navigator().pushView(second);
    EXPECT_EQ(navigator().activeView(), second.data());
    EXPECT_TRUE(navigator().isTransitioning());
    EXPECT_EQ(second->x(), navigator().width()); // starts off to the right

    frames(1);
    const int midway = second->x();
    // Only the bounds are checked, so the test does not depend on the slide's exact curve.
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, navigator().width());
    // The two views stay edge to edge: at a width of 1000, a new view at 600 puts the old one at
    // -400.
    EXPECT_EQ(first->x(), midway - navigator().width()); // the old view moves out with it
    EXPECT_TRUE(first->isOnStage());

    // One frame of the slide has already run, so a full count covers the rest with one to spare.
    frames(navigator().transitionFrames());
    EXPECT_FALSE(navigator().isTransitioning());
    EXPECT_EQ(second->x(), 0);
    EXPECT_TRUE(first.isNull());
    // The new view is created while the slide runs, and the old one leaves the stage only at its
    // end.
    EXPECT_EQ(log, (QStringList{"b:added", "b:created", "a:removed"}));
}

TEST_F(NavigatorTest, APictureOnlyTheDeletedViewShowedIsDecodedAnewWhenNextAskedFor)
{
    auto* first = new RecordingView(&log, "a");
    auto* label = new QLabel(first);
    label->setPixmap(ui::Assets::picture("logo05a.png"));
    // Copies of a pixmap share their cache key, so an equal key later means the same decoded data
    // and not just the same image.
    const qint64 shown = label->pixmap().cacheKey();
    navigator().pushView(first);
    frames(1);
    navigator().pushView(new RecordingView(&log, "b"));
    EXPECT_EQ(ui::Assets::picture("logo05a.png").cacheKey(), shown); // still on screen while it slides out

    frames(navigator().transitionFrames());
    // Deletion of the old view may be deferred, and its label holds the picture until then. Only
    // after this can a different key show that nothing else kept the picture alive.
    flushDeletes();
    EXPECT_NE(ui::Assets::picture("logo05a.png").cacheKey(), shown);
}

TEST_F(NavigatorTest, APushDuringASlideFinishesTheRunningOneFirst)
{
    QPointer<ui::View> a = new RecordingView(&log, "a");
    navigator().pushView(a);
    QPointer<ui::View> b = new RecordingView(&log, "b");
    navigator().pushView(b);
    frames(1);
    QPointer<ui::View> c = new RecordingView(&log, "c");
    // The slide from a to b is cut short here: a leaves at once, and b becomes the outgoing view
    // of a new slide, which is why b is still alive just below.
    navigator().pushView(c);
    flushDeletes();

    EXPECT_TRUE(a.isNull());
    EXPECT_FALSE(b.isNull());
    EXPECT_EQ(navigator().activeView(), c.data());
    frames(navigator().transitionFrames());
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(log.filter(":removed"), (QStringList{"a:removed", "b:removed"}));
}

TEST_F(NavigatorTest, TheActiveViewFollowsTheStage)
{
    auto* view = new RecordingView(&log, "a");
    navigator().pushView(view);
    frames(1);
    // Showing the view may already have counted some resizes, so only the increase is compared.
    const int before = view->resizes;

    sim().stage().resize(2220, 1080);
    EXPECT_EQ(window().size(), QSize(2220, 1080));
    EXPECT_EQ(view->size(), QSize(2220, 1080));
    EXPECT_GT(view->resizes, before);
}

TEST(ViewStates, StatesShowAndHideTheirPartsAndHiddenPartsTakeNoRoom)
{
    platform::SimRuntime sim;
    // Installed before the view is made and removed only after the inner scope has destroyed it,
    // so the view has a runtime for its whole life.
    platform::install(&sim);
    {
        ui::View view;
        auto* column = new QVBoxLayout(&view);
        auto* header = new QLabel("header", &view);
        auto* form = new QLabel("form", &view);
        auto* busyNote = new QLabel("wait", &view);
        column->addWidget(header);
        column->addWidget(form);
        column->addWidget(busyNote);
        view.addState("initState");
        view.addState("loginState");
        view.addState("waitState");
        // includeIn names the states that show a part, excludeFrom those that hide it. The note is
        // therefore seen only in waitState, and the header, with no rule, in all three.
        view.includeIn(form, {"loginState"});
        view.excludeFrom(busyNote, {"initState", "loginState"});

        QStringList notices;
        QObject::connect(&view, &ui::View::stateChanged, [&](const QString& s) { notices << s; });
        view.resize(300, 600);
        // Qt reports a child as visible only once its window is shown, so the checks below need
        // this.
        view.show();

        // The first state added is current from the start, without a notice.
        EXPECT_EQ(view.currentState(), "initState");
        EXPECT_TRUE(header->isVisible());
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(busyNote->isVisible());

        view.setCurrentState("loginState");
        EXPECT_TRUE(form->isVisible());
        view.setCurrentState("loginState"); // unchanged: no second notice
        view.setCurrentState("noSuchState"); // unknown: ignored
        EXPECT_EQ(view.currentState(), "loginState");

        view.setCurrentState("waitState");
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(busyNote->isVisible());
        // Four state changes were asked for, but the repeated and the unknown one add no notice.
        EXPECT_EQ(notices, (QStringList{"loginState", "waitState"}));

        // The hidden form leaves no gap: the note stands right below the header.
        column->activate();
        // The limit allows two spacings and a small margin: a header ending at 20 with a spacing
        // of 6 puts it at 34. A form still taking room would add its own height and go past that.
        EXPECT_LT(busyNote->y(), header->geometry().bottom() + 2 * column->spacing() + 2);
    }
    platform::install(nullptr);
}

// A view that builds a panel's contents at the panel's first showing.
class LazyPanelView : public ui::View {
public:
    LazyPanelView()
    {
        new QVBoxLayout(panel);
        addState("initState");
        addState("formState");
        includeIn(panel, {"formState"});
    }
    // Member initialisers run before the constructor's body, so the panel already exists when the
    // body gives it a layout.
    QWidget* panel = new QWidget(this);
    QLabel* field = nullptr;
    QStringList applied; // the states stateApplied saw, with whether the field was visible

protected:
    void stateApplying(const QString& state) override
    {
        // The check on field builds the contents once; a later return to formState would reuse
        // them. Adding the label to the layout also makes the panel its parent, which then deletes
        // it.
        if (state == QLatin1String("formState") && !field) {
            field = new QLabel("field");
            panel->layout()->addWidget(field);
        }
    }
    void stateApplied(const QString& state) override
    {
        // Visibility is read while the notice runs, so the ":shown" suffix proves that the field
        // was already visible at that moment, not merely later.
        applied << state + (field && field->isVisible() ? ":shown" : "");
    }
};

TEST(ViewStates, APartMadeAsItsStateAppliesShowsWithItAtOnce)
{
    platform::SimRuntime sim;
    platform::install(&sim);
    {
        LazyPanelView view;
        view.resize(300, 600);
        view.show();
        EXPECT_EQ(view.field, nullptr);
        view.setCurrentState("formState");
        ASSERT_NE(view.field, nullptr);
        EXPECT_TRUE(view.field->isVisible()) << "shown without waiting for the event loop";
        view.setCurrentState("initState");
        EXPECT_FALSE(view.field->isVisible());
        // The state that was current from the start leaves no entry; only the two changes do. The
        // second has no suffix because the field is hidden again by then.
        EXPECT_EQ(view.applied, (QStringList{"formState:shown", "initState"}));
    }
    platform::install(nullptr);
}

} // namespace
