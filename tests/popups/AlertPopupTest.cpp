/*
 * Follows the general alert from GLOB::alert() through creation, centring and fade-in to closing
 * and deletion. The pop-up builds itself in stages: its texts and width are set in the first
 * layout pass, its position one frame later, and after that neither later field writes nor a
 * turned screen change it. Closing also has two stages, since the alert stops being open at once
 * but is deleted only when its fade has ended. The tests step through these stages with
 * layoutPass(), frames() and settle(), and check what input reaches the widgets below.
 */
#include "support/WindowFixture.h"
#include "core/GLOB.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/PopUpManager.h"
#include "platform/ui/View.h"
#include "popups/AlertPopup.h"
#include "popups/ChromeSkin.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <cmath>

namespace {

class AlertPopupTest : public WindowFixture {
protected:
    // Each test starts as a phone; those that need another device class change it before opening
    // the alert.
    AlertPopupTest() { sim().device().phone(); }

    // The alert GLOB::alert opened last.
    static AlertPopup* lastAlert()
    {
        return qobject_cast<AlertPopup*>(ui::PopUpManager::topPopUp());
    }
    // Through creation, centring and the fade-in.
    void settle() { frames(12); }
};

TEST_F(AlertPopupTest, FieldsSetByTheOpenerShowAtCreationAndLaterWritesDoNot)
{
    GLOB::alert("Saved", "Your settings are saved.");
    AlertPopup* popUp = lastAlert();
    ASSERT_NE(popUp, nullptr);
    // alert() returns before the labels are filled, which gives the opener time to set ttle_text
    // and msg_text.
    EXPECT_TRUE(popUp->ttle()->text().isEmpty()); // not before creation completes

    layoutPass();
    EXPECT_EQ(popUp->ttle()->text(), "Saved");
    EXPECT_EQ(popUp->msg()->text(), "Your settings are saved.");

    // The fields are read once, at creation. Writing them afterwards changes the members but not
    // the labels.
    popUp->ttle_text = "Changed";
    popUp->msg_text = "Changed too";
    settle();
    EXPECT_EQ(popUp->ttle()->text(), "Saved");
    EXPECT_EQ(popUp->msg()->text(), "Your settings are saved.");
}

TEST_F(AlertPopupTest, AnEmptyTitleLeavesItsLabelEmpty)
{
    GLOB::alert("", "Only a message");
    AlertPopup* popUp = lastAlert();
    settle();
    EXPECT_TRUE(popUp->ttle()->text().isEmpty());
    // The label is hidden as well as empty.
    EXPECT_FALSE(popUp->ttle()->isVisible());
    EXPECT_EQ(popUp->msg()->text(), "Only a message");
}

TEST_F(AlertPopupTest, WidthIsSetAtCreationAndCentringFollowsOneFrameLater)
{
    GLOB::alert("Title", "Message");
    AlertPopup* popUp = lastAlert();
    // Until creation completes the width is a fifth of the window. The layout pass then sets the
    // phone's share, 1080 * 0.7 = 756.
    EXPECT_EQ(popUp->width(), std::lround(window().width() * 0.2)); // the starting width

    layoutPass();
    EXPECT_EQ(popUp->width(), std::lround(1080 * 0.7));
    // The size is final but the position is not: centring needs the finished width and height, so
    // it waits for the next frame.
    EXPECT_FALSE(popUp->isPlaced());

    frames(1);
    EXPECT_TRUE(popUp->isPlaced());
    EXPECT_EQ(popUp->x(), (window().width() - popUp->width()) / 2);
    EXPECT_EQ(popUp->y(), (window().height() - popUp->height()) / 2);
}

struct WidthCase {
    const char* name;
    bool tablet;
    QSize stage;
    double fraction;
};

class AlertPopupWidths : public AlertPopupTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(AlertPopupWidths, FollowTheDeviceClassAndTheOrientation)
{
    const WidthCase& c = GetParam();
    if (c.tablet)
        sim().device().tablet();
    // The stage gets its size before the alert opens, because the width is worked out once, at
    // creation.
    sim().stage().resize(c.stage.width(), c.stage.height());
    GLOB::alert("Title", "Message");
    AlertPopup* popUp = lastAlert();
    settle();
    EXPECT_EQ(popUp->width(), std::lround(c.stage.width() * c.fraction));
}

// A phone uses 0.7 both ways, while a tablet depends on the orientation: 1600 * 0.5 = 800 upright
// and 2560 * 0.4 = 1024 across. The square stage settles the tie, as equal sides count as portrait
// and give 1000. The names become part of the test names, so they may hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    DeviceClasses, AlertPopupWidths,
    ::testing::Values(WidthCase{"PhonePortrait", false, {1080, 2220}, 0.7},
                      WidthCase{"PhoneLandscape", false, {2220, 1080}, 0.7},
                      WidthCase{"TabletPortrait", true, {1600, 2560}, 0.5},
                      WidthCase{"TabletLandscape", true, {2560, 1600}, 0.4},
                      WidthCase{"TabletSquareIsPortrait", true, {2000, 2000}, 0.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlertPopupTest, ADeviceOfNoKnownClassKeepsTheStartingWidth)
{
    // With no device class none of the width rules applies, so the starting fifth of the window
    // remains, and centring still works with it.
    sim().device().none();
    GLOB::alert("Title", "Message");
    AlertPopup* popUp = lastAlert();
    settle();
    EXPECT_EQ(popUp->width(), std::lround(window().width() * 0.2));
    EXPECT_EQ(popUp->x(), (window().width() - popUp->width()) / 2);

    // The starting width stays what it was, also when the screen turns afterwards.
    const QRect before = popUp->geometry();
    sim().stage().turnScreen();
    settle();
    EXPECT_EQ(popUp->width(), before.width());
    EXPECT_EQ(popUp->pos(), before.topLeft());
}

TEST_F(AlertPopupTest, TurningTheDeviceAfterOpeningChangesNeitherWidthNorPosition)
{
    GLOB::alert("Title", "Message");
    AlertPopup* popUp = lastAlert();
    settle();
    const QRect before = popUp->geometry();

    sim().stage().turnScreen();
    settle();
    // Confirms that the window really turned; otherwise the unchanged geometry below would prove
    // nothing.
    EXPECT_EQ(window().size(), QSize(2220, 1080));
    EXPECT_EQ(popUp->width(), before.width());
    EXPECT_EQ(popUp->pos(), before.topLeft());
}

TEST_F(AlertPopupTest, ATapAnywhereOnItClosesItAndATapOutsideDoesNot)
{
    GLOB::alert("Title", "Message");
    // A QPointer becomes null when its object is deleted, so the test can tell a closed alert from
    // a deleted one without touching freed memory.
    QPointer<AlertPopup> popUp = lastAlert();
    settle();

    tapAt(QPoint(2, 2)); // the modal block
    EXPECT_TRUE(popUp->isOpen());

    tap(popUp->msg());
    // Closed at once, yet the object still exists while it fades; only after settle() is it gone.
    EXPECT_FALSE(popUp->isOpen());
    settle();
    EXPECT_TRUE(popUp.isNull());
}

TEST_F(AlertPopupTest, ATapOnTheOkPictureClosesOnceAndReachesNothingBelow)
{
    // A view below that would count a tap that got through.
    struct CountingView : ui::View {
        int taps = 0;
        void mouseReleaseEvent(QMouseEvent* e) override
        {
            e->accept();
            ++taps;
        }
    };
    // Pushed before the alert opens, so it lies beneath it and would receive any release event the
    // alert let through.
    auto* view = new CountingView();
    window().navigator()->pushView(view);
    GLOB::alert("Title", "Message");
    QPointer<AlertPopup> popUp = lastAlert();
    settle();

    // The picture's own handler and the pop-up's both ask to close; the fade runs once.
    tap(popUp->okPicture());
    EXPECT_FALSE(popUp->isOpen());
    // During the fade the alert is already off the manager's list while its skin still draws, so
    // openPopUps() cannot be used to tell whether the object still exists.
    EXPECT_TRUE(popUp->skin()->isFading());
    EXPECT_EQ(view->taps, 0);
    EXPECT_TRUE(ui::PopUpManager::openPopUps().isEmpty());
    // Exactly one fade length. If the second request to close restarted the fade, the alert would
    // still exist after these frames.
    frames(ChromeSkin::fadeFrames());
    EXPECT_TRUE(popUp.isNull());
}

TEST_F(AlertPopupTest, WhileItIsOpenTheKeyboardReachesNothingBelowIt)
{
    auto* view = new ui::View();
    auto* field = new QLineEdit(view);
    int returns = 0;
    QObject::connect(field, &QLineEdit::returnPressed, [&returns] { ++returns; });
    window().navigator()->pushView(view);
    settle();
    // Keys go to the widget with the focus, through the application's filters.
    const auto press = [field](Qt::Key key, const QString& text) {
        // sendEvent() delivers straight to the field whichever widget has the focus, so keys can
        // be held back only by a filter on the way, not by moving the focus.
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(field, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(field, &up);
    };
    press(Qt::Key_A, "a");
    // Shows that keys do arrive without an alert, which gives the unchanged text further down its
    // meaning.
    ASSERT_EQ(field->text(), "a");

    GLOB::alert("Title", "Message");
    QPointer<AlertPopup> popUp = lastAlert();
    settle();
    press(Qt::Key_B, "b");
    // Return is tried separately because it would leave the text alone and show only in the
    // returnPressed count.
    press(Qt::Key_Return, "\r");
    EXPECT_EQ(field->text(), "a");
    EXPECT_EQ(returns, 0);

    tap(popUp->msg());
    settle();
    ASSERT_TRUE(popUp.isNull());
    press(Qt::Key_C, "c");
    // "ac" shows both halves: "b" was dropped rather than held back for later, and typing works
    // again once the alert is deleted.
    EXPECT_EQ(field->text(), "ac");
}

TEST_F(AlertPopupTest, ALongUnbrokenMessageStaysWithinTheWidth)
{
    // A run of 300 letters offers no place to break at a word, so a label that wraps only between
    // words would push the alert wider than its share.
    const QString address = QStringLiteral("https://media.example.com/tavrix/") + QString(300, QLatin1Char('x'))
        + QStringLiteral(".xml");
    GLOB::alert("ioErrorHandler: ", "Error transferring " + address + " - server replied: Not Found");
    AlertPopup* popUp = lastAlert();
    settle();
    EXPECT_EQ(popUp->width(), std::lround(1080 * 0.7));
    EXPECT_TRUE(window().rect().contains(popUp->geometry()));
    // Maps the label's right edge into the alert's coordinates, since a label can overflow its
    // parent without making the parent any wider.
    EXPECT_LE(popUp->msg()->mapTo(popUp, QPoint(popUp->msg()->width(), 0)).x(), popUp->width());
}

TEST_F(AlertPopupTest, TwoAlertsInOneTurnStackAndTheUpperClosesFirst)
{
    // Both open before any frame runs, so the second is created while the first has neither texts
    // nor a position.
    GLOB::alert("First", "below");
    GLOB::alert("Second", "above");
    const auto open = ui::PopUpManager::openPopUps();
    ASSERT_EQ(open.size(), 2);
    // openPopUps() lists from the bottom up: index 0 is the alert opened first.
    QPointer<AlertPopup> lower = qobject_cast<AlertPopup*>(open[0]);
    QPointer<AlertPopup> upper = qobject_cast<AlertPopup*>(open[1]);
    settle();
    EXPECT_EQ(lower->ttle()->text(), "First");
    EXPECT_EQ(upper->ttle()->text(), "Second");

    // Both are centred at the same spot: the tap falls on the upper one.
    tapAt(upper->geometry().center());
    EXPECT_FALSE(upper->isOpen());
    EXPECT_TRUE(lower->isOpen());

    settle();
    // The same spot now reaches the lower alert, because the upper one has faded out and no longer
    // takes the tap.
    tapAt(lower->geometry().center());
    EXPECT_FALSE(lower->isOpen());
    settle();
    EXPECT_TRUE(lower.isNull());
    EXPECT_TRUE(upper.isNull());
}

} // namespace
