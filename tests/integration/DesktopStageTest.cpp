// The stage follows the main window; the back key is taken at the window.
#include "platform/desktop/DesktopAppState.h"
#include "platform/desktop/DesktopStage.h"
#include "support/WaitUntil.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Checks how the stage takes its size from the screen or the window, and how the application state
// handles the back key and the closing of that window. A DesktopAppState is built on a stage, and
// it meets the window through the stage's setWindow. Closing sends a notice; a listener may call
// holdEnd during it, which keeps the window open until releaseEnd, the end of the grace time or a
// second close.
TEST(DesktopStage, TheWindowOpensAtTheDrawnSizeOrTheLargestOfItsShapeThatFits)
{
    struct Case {
        QSize available, opening, smallest;
    };
    // The reduced rows fit nine tenths of the space in the shape 1280 to 800. For 1366 by 728 the
    // height limits: 728 * 0.9 gives 655, and 655 * 1.6 gives 1048. For 700 by 500 the width
    // limits: 630, and 630 / 1.6 gives 393. The smallest size is 800 by 600 unless the space
    // itself is smaller.
    const Case cases[] = {
        {{1920, 1040}, {1280, 800}, {800, 600}},
        {{1422, 889}, {1280, 800}, {800, 600}},
        {{1366, 728}, {1048, 655}, {800, 600}},
        {{3840, 2100}, {1280, 800}, {800, 600}},
        {{700, 500}, {630, 393}, {700, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.available.width());
        EXPECT_EQ(DesktopStage::openingSize(c.available), c.opening);
        EXPECT_EQ(DesktopStage::smallestSize(c.available), c.smallest);
    }
}

TEST(DesktopStage, FollowsTheWindowOnceItIsGiven)
{
    DesktopStage stage;
    const QSize screen = QGuiApplication::primaryScreen()->availableSize();
    // With no window yet, the stage answers with the size a window would open at.
    EXPECT_EQ(QSize(stage.widthPx(), stage.heightPx()), DesktopStage::openingSize(screen));

    int resizes = 0;
    stage.resized.connect([&] { ++resizes; });
    QWidget window;
    window.resize(320, 480);
    stage.setWindow(&window);
    // Giving the window counts as one resize, even before it is shown.
    EXPECT_EQ(resizes, 1);
    window.show();
    window.resize(640, 360);
    QCoreApplication::sendPostedEvents();
    // At least two, since the platform may deliver more than one resize for a show and a resize.
    EXPECT_GE(resizes, 2);
    EXPECT_EQ(stage.widthPx(), window.width());
    EXPECT_EQ(stage.heightPx(), window.height());

    stage.setAutoOrients(true);
    EXPECT_TRUE(stage.autoOrients());
    // The wish to turn is remembered, but the orientation reported here stays the default.
    EXPECT_EQ(stage.deviceOrientation(), DeviceOrientation::Default);
}

TEST(DesktopAppState, TheBackKeyFilterSeesEachPressOnceAndMayConsumeIt)
{
    DesktopStage stage;
    DesktopAppState appState(stage);
    QWidget window;
    // A widget has no window handle until its native window is made, which show() does.
    window.show();
    stage.setWindow(&window);
    QWindow* handle = window.windowHandle();
    ASSERT_NE(handle, nullptr);

    QList<bool> seen;
    // Read by reference at each key, so the test can change the filter's answer between two
    // events.
    bool consume = true;
    appState.setBackKeyFilter([&](bool down) {
        seen << down;
        return consume;
    });
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Back, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Back, Qt::NoModifier);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    // Sent straight to the QWindow, where the filter sits, and delivered before sendEvent returns.
    QCoreApplication::sendEvent(handle, &press);
    QCoreApplication::sendEvent(handle, &release);
    QCoreApplication::sendEvent(handle, &other);
    consume = false;
    QCoreApplication::sendEvent(handle, &press);
    // Press, release, then the second press. Key_A never reaches the filter, and a consumed key is
    // not reported twice.
    EXPECT_EQ(seen, (QList<bool>{true, false, true}));
}

// Closing the window is the desktop's home key: the roles get out before the process ends.
TEST(DesktopAppState, ClosingTheWindowIsNoticedAsTheHomeKey)
{
    DesktopStage stage;
    DesktopAppState appState(stage);
    EXPECT_TRUE(appState.appStateNoticeSupported());
    QStringList notices;
    appState.appStateNotice.connect([&](const QString& code) { notices << code; });

    // nothing holds the end: the window closes at once
    QWidget window;
    window.show();
    stage.setWindow(&window);
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(notices, QStringList{QStringLiteral("deactivate:home")});
    // The window is destroyed before the stage, being declared after it, so the stage lets go of
    // it first.
    stage.setWindow(nullptr);
}

TEST(DesktopAppState, AHeldEndKeepsTheWindowUntilReleasedOrTheGraceTimeIsOver)
{
    for (const bool released : {true, false}) {
        SCOPED_TRACE(released);
        DesktopStage stage;
        DesktopAppState appState(stage);
        QWidget window;
        window.show();
        stage.setWindow(&window);
        int notices = 0;
        appState.appStateNotice.connect([&](const QString& code) {
            // The code is tested first, so other notices are not counted. The hold has to be made
            // inside the notice, because close() decides on its result before it returns.
            if (code == QLatin1String("deactivate:home") && ++notices == 1)
                appState.holdEnd(); // a logout on its way
        });

        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(window.close());
        EXPECT_TRUE(window.isVisible());
        if (released) {
            // A condition that never holds turns waitUntil into a plain run of the event loop for
            // that time.
            waitUntil([] { return false; }, 100);
            EXPECT_TRUE(window.isVisible());
            appState.releaseEnd();
            EXPECT_TRUE(window.isVisible()) << "not from inside the release";
            EXPECT_TRUE(waitUntil([&] { return !window.isVisible(); }, 500));
            // Proves that the release ended the wait and not the grace time.
            EXPECT_LT(clock.elapsed(), DesktopAppState::closeGraceMs);
        } else {
            // Looks 300 ms before the grace time is over, when the window must still be there; the
            // next wait then spans its end.
            waitUntil([] { return false; }, DesktopAppState::closeGraceMs - 300);
            EXPECT_TRUE(window.isVisible());
            EXPECT_TRUE(waitUntil([&] { return !window.isVisible(); }, 1000));
        }
        // The delayed close must not send the notice a second time.
        EXPECT_EQ(notices, 1);
        stage.setWindow(nullptr);
    }
}

TEST(DesktopAppState, ASecondCloseWhileWaitingEndsAtOnce)
{
    DesktopStage stage;
    DesktopAppState appState(stage);
    QWidget window;
    window.show();
    stage.setWindow(&window);
    // Holds at each notice, so the second close succeeds in spite of a hold and not for lack of
    // one.
    appState.appStateNotice.connect([&](const QString&) { appState.holdEnd(); });
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.close());
    stage.setWindow(nullptr);
}

} // namespace
