// Draws the home-station view with the camera's picture and with the camera off, and the setup
// view in each of its four states, at every screen size, and checks the renders.
#include "HomeStationFixture.h"
#include "platform/sim/SimCamera.h"
#include "platform/sim/SimCameras.h"
#include "support/skins/ScreenCheck.h"
#include "support/WindowFixture.h"
#include "core/GLOB.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Navigator.h"
#include "station/SetupHomeStatOrSingleNormal.h"
#include <QCoreApplication>
#include <QPainter>

namespace {

using SetupView = SetupHomeStatOrSingleNormal;

class SetupScreens : public WindowFixture, public ::testing::WithParamInterface<screens::ScreenSize> {
protected:
    SetupScreens()
    {
        screens::useSize(sim(), GetParam());
        installLook();
        GLOB::navig = window().navigator();
    }
};

TEST_P(SetupScreens, EveryState)
{
    auto* view = new SetupView();
    window().navigator()->pushView(view);
    layoutPass();
    frames(window().navigator()->transitionFrames() + 2);
    for (const QString& state : view->states()) {
        SCOPED_TRACE(qPrintable(state));
        view->setCurrentState(state);
        layoutPass();
        frames(4);
        QCoreApplication::sendPostedEvents();
        EXPECT_GT(screens::checkScreen(&window(), QStringLiteral("setup_") + state, GetParam()), 0);
    }
}

class HomeStationScreens : public HomeStationFixture, public ::testing::WithParamInterface<screens::ScreenSize> {
protected:
    HomeStationScreens()
    {
        screens::useSize(sim(), GetParam());
        installLook();
        QImage room(640, 480, QImage::Format_RGB32);
        room.fill(QColor(0xE8, 0xDC, 0xC8));
        QPainter(&room).fillRect(0, 300, 640, 180, QColor(0x9C, 0x6B, 0x43));
        for (int i = 0; i < sim().cameras().count(); ++i)
            sim().cameras().simCamera(i)->setFrame(room);
    }
    void check(const char* screen)
    {
        QCoreApplication::sendPostedEvents();
        // The camera's picture, and the camera-off panel in its place, under the controls.
        const screens::CheckOptions options{
            .overlays = {{QStringLiteral("vdisplay"), QStringLiteral("*")}},
            .bars = {view->topBar, view->bottomBar},
        };
        EXPECT_GT(screens::checkScreen(&window(), QString::fromLatin1(screen), GetParam(), options), 0);
    }
};

TEST_P(HomeStationScreens, CameraOnAndOff)
{
    open();
    web().answerNext(QStringLiteral("/interfaces/myActivities.xml"), "<a><data><activity/><activity/></data></a>");
    sim().advance(4500);
    frames(24);
    settle();
    ASSERT_TRUE(view);
    check("homestation");
    command(RED5::STREAMING_COMMAND, true);
    frames(4);
    check("homestation_cameraoff");
}

INSTANTIATE_TEST_SUITE_P(Sizes, HomeStationScreens, ::testing::ValuesIn(screens::sizes()),
                         [](const auto& info) { return screens::sizeName(info.param); });

INSTANTIATE_TEST_SUITE_P(Sizes, SetupScreens, ::testing::ValuesIn(screens::sizes()),
                         [](const auto& info) { return screens::sizeName(info.param); });

} // namespace
