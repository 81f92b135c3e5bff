// The application's start: the start-up steps once after the first view, font sizes by density and
// the push set-up at every activation.
#include "TavrixFixture.h"
#include "core/GLOB.h"
#include "core/HasToUpdate.h"
#include "core/Splash.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/Style.h"
#include <QApplication>
#include <memory>

namespace {

TEST_F(TavrixTest, StartUpStepsRunOnceAfterTheFirstViewIsCreated)
{
    HasToUpdate::setRemindUpdate(false);
    app = std::make_unique<Tavrix>();
    int shown = 0;
    QObject::connect(app.get(), &Tavrix::firstViewShown, [&shown] { ++shown; });
    app->start();
    EXPECT_FALSE(app->isComplete()) << "not before the first view's creation has run";
    EXPECT_NE(app->window()->findChild<Splash*>(), nullptr);
    EXPECT_FALSE(sim().appState().hasBackKeyFilter());

    sim().frames(1);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(HasToUpdate::remindUpdate());
    EXPECT_TRUE(sim().appState().keepScreenAwake());
    EXPECT_GE(sim().appState().nativeCoreInitCalls(), 1);
    EXPECT_EQ(sim().web().count(QStringLiteral("/interfaces/init.xml")), 1);
    EXPECT_EQ(pushSetups(), 1);

    HasToUpdate::setRemindUpdate(false);
    app->start();
    sim().frames(10);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(HasToUpdate::remindUpdate()) << "the sequence runs once per process";
    EXPECT_EQ(sim().web().count(QStringLiteral("/interfaces/init.xml")), 1);
}

// The init document is asked for in the middle of the sequence: what the steps before it did is
// done when it goes out, what the steps after it do is not yet.
TEST_F(TavrixTest, TheInitRequestGoesOutBetweenTheNavigatorAndTheOrientation)
{
    sim().device().phone();
    HasToUpdate::setRemindUpdate(false);
    struct Seen {
        bool remindUpdate, backKey, awake, navigator;
        int defaultOrientations, pushSetups, headerSize;
    };
    std::vector<Seen> atInit;
    sim().web().sent.connect([&](const platform::SimWebRequests::Request& r) {
        if (r.path() != QLatin1String("/interfaces/init.xml"))
            return;
        EXPECT_FALSE(r.isPost());
        atInit.push_back({HasToUpdate::remindUpdate(), sim().appState().hasBackKeyFilter(),
                          sim().appState().keepScreenAwake(), app && GLOB::navig == app->window()->navigator(),
                          sim().stage().defaultOrientationCalls(), pushSetups(),
                          ui::Style::fontSize(QStringLiteral(".header"))});
    });
    startApp();

    ASSERT_EQ(atInit.size(), 1u);
    const Seen& seen = atInit.front();
    EXPECT_TRUE(seen.remindUpdate);
    EXPECT_TRUE(seen.backKey);
    EXPECT_TRUE(seen.awake);
    EXPECT_TRUE(seen.navigator);
    EXPECT_EQ(seen.defaultOrientations, 0);
    EXPECT_EQ(seen.headerSize, 0);
    EXPECT_EQ(seen.pushSetups, 0);
    // and the steps after it did run
    EXPECT_EQ(sim().stage().defaultOrientationCalls(), 1);
    EXPECT_EQ(ui::Style::fontSize(QStringLiteral(".header")), 60);
    EXPECT_EQ(pushSetups(), 1);
}

TEST_F(TavrixTest, BackKeyIsSwallowedBothWays)
{
    startApp();
    EXPECT_TRUE(sim().appState().backKey(true));
    EXPECT_TRUE(sim().appState().backKey(false));
}

TEST_F(TavrixTest, EveryActivationSetsUpPushAgainAndNothingElse)
{
    startApp();
    const int afterStart = pushSetups();
    HasToUpdate::setRemindUpdate(false);
    sim().appState().deactivate();
    sim().appState().activate();
    sim().appState().deactivate();
    sim().appState().activate();
    EXPECT_EQ(pushSetups(), afterStart + 2);
    EXPECT_FALSE(HasToUpdate::remindUpdate());
}

TEST_F(TavrixTest, ActivationBeforeCompletionAlsoSetsUpPush)
{
    app = std::make_unique<Tavrix>();
    app->start();
    sim().appState().activate();
    EXPECT_EQ(pushSetups(), 1);
}

TEST_F(TavrixTest, OrientationByDeviceClass)
{
    struct Case {
        const char* device;
        void (platform::SimDeviceInfo::*preset)();
        bool autoOrientsAfter;
        int defaultOrientationCalls;
    };
    const Case cases[] = {
        {"phone", &platform::SimDeviceInfo::phone, false, 1},
        {"tablet", &platform::SimDeviceInfo::tablet, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        app.reset();
        (sim().device().*c.preset)();
        sim().stage().setAutoOrients(!c.autoOrientsAfter);
        const int before = sim().stage().defaultOrientationCalls();
        startApp();
        EXPECT_EQ(sim().stage().autoOrients(), c.autoOrientsAfter);
        EXPECT_EQ(sim().stage().defaultOrientationCalls() - before, c.defaultOrientationCalls);
    }
}

TEST_F(TavrixTest, DeviceOfUnknownSizeKeepsItsOrientation)
{
    sim().device().none();
    const auto switches = sim().stage().autoOrientsCalls().size();
    startApp();
    EXPECT_EQ(sim().stage().autoOrientsCalls().size(), switches);
    EXPECT_EQ(sim().stage().defaultOrientationCalls(), 0);
}

TEST_F(TavrixTest, HeaderSizeByDensity)
{
    const std::pair<int, int> cases[] = {
        {0, 0}, {199, 0}, {200, 52}, {213, 52}, {214, 26}, {240, 26}, {241, 38}, {320, 38},
        {321, 52}, {390, 52}, {391, 67}, {459, 67}, {460, 30}, {470, 30}, {480, 60},
        {489, 60}, {490, 88}, {560, 88}, {800, 132},
    };
    for (const auto& [dpi, header] : cases)
        EXPECT_EQ(Tavrix::fontSizeFor(QStringLiteral(".header"), dpi), header) << dpi << " dpi";
}

TEST_F(TavrixTest, StartUpSetsAllElevenSizesForTheDensity)
{
    sim().device().phone(); // 480 dpi: band E, twice the base
    startApp();
    const std::pair<const char*, int> expected[] = {
        {".header", 60}, {".msg", 38}, {".msg2", 34}, {".msg3", 44}, {".msgUseAs", 48}, {".headmsg", 28},
        {".headerText", 34}, {".IconItemRenderer", 30}, {".versionlbl", 26}, {".textenter", 40}, {".downBtn", 126},
    };
    for (const auto& [cls, px] : expected)
        EXPECT_EQ(ui::Style::fontSize(QString::fromLatin1(cls)), px) << cls;
    EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("font-size: 126px"))) << "applied to what is on screen";
}

TEST_F(TavrixTest, LowDensityLeavesTheSheetSizes)
{
    sim().device().values().densityDpi = 160;
    startApp();
    for (const QString& cls : ui::Style::fontClasses())
        EXPECT_EQ(ui::Style::fontSize(cls), 0) << qPrintable(cls);
}

TEST_F(TavrixTest, SplashFillsTheScreenAndCutsTheOverflow)
{
    struct Case {
        QSize picture, widget;
        QRect visible;
    };
    const Case cases[] = {
        {{1080, 1920}, {1080, 1920}, {0, 0, 1080, 1920}},
        {{1080, 1920}, {540, 960}, {0, 0, 1080, 1920}},
        {{1080, 1920}, {1600, 2560}, {0, 96, 1080, 1728}},
        {{1080, 1920}, {1080, 2220}, {73, 0, 934, 1920}},
        {{1920, 1080}, {2560, 1600}, {96, 0, 1728, 1080}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Splash::visiblePart(c.picture, c.widget), c.visible) << c.widget.width() << "x" << c.widget.height();

    sim().stage().resize(2560, 1600);
    Splash landscape;
    EXPECT_TRUE(landscape.isLandscape());
    EXPECT_FALSE(landscape.picture().isNull());
    sim().stage().resize(1600, 1600);
    EXPECT_FALSE(Splash().isLandscape()) << "a square stage is portrait";
}

} // namespace
