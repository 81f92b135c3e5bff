// Draws the message pop-up, the permission explanation, the snapshot pop-up and the busy overlay
// over a screen at every screen size, and checks the renders.
#include "support/skins/ScreenCheck.h"
#include "support/WindowFixture.h"
#include "core/GLOB.h"
#include "platform/sim/SimWebRequests.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PopUp.h"
#include "platform/ui/PopUpManager.h"
#include <QCoreApplication>
#include <QPainter>

namespace {

class PopUpScreens : public WindowFixture, public ::testing::WithParamInterface<screens::ScreenSize> {
protected:
    PopUpScreens()
    {
        screens::useSize(sim(), GetParam());
        installLook();
    }
    void check(const char* screen)
    {
        frames(12);
        QCoreApplication::sendPostedEvents();
        ASSERT_NE(ui::PopUpManager::topPopUp(), nullptr);
        EXPECT_GT(screens::checkScreen(&window(), QString::fromLatin1(screen), GetParam()), 0);
    }
};

TEST_P(PopUpScreens, MessagePopUp)
{
    GLOB::alert(QStringLiteral("Connection lost"),
                QStringLiteral("The home station is offline. Check that it is switched on and connected to the "
                               "internet, then try again."));
    check("popup_message");
}

TEST_P(PopUpScreens, PermissionExplanation)
{
    GLOB::alertAskPermission();
    check("popup_permissions");
}

TEST_P(PopUpScreens, SnapshotPopUp)
{
    GLOB::alertFotoDisplay(QStringLiteral("https://media.test/storage/u1/snap.jpg"));
    frames(2);
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(QColor(0xE8, 0xDC, 0xC8));
    QPainter(&picture).fillRect(0, 300, 640, 180, QColor(0xA0, 0x7A, 0x55));
    sim().web().answerNext("/storage/u1/snap.jpg", sim().pictures().encodePng(picture));
    check("popup_snapshot");
}

TEST_P(PopUpScreens, BusyOverlay)
{
    GLOB::showBusy();
    frames(12);
    QCoreApplication::sendPostedEvents();
    // The overlay holds no text or control of its own: it is checked as a picture, on screen whole.
    QWidget* busy = ui::PopUpManager::topPopUp();
    ASSERT_NE(busy, nullptr);
    EXPECT_TRUE(window().rect().contains(busy->geometry()));
    screens::checkScreen(&window(), QStringLiteral("popup_busy"), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Sizes, PopUpScreens, ::testing::ValuesIn(screens::sizes()),
                         [](const auto& info) { return screens::sizeName(info.param); });

} // namespace
