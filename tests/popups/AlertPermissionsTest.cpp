// The permission explanation: only its close row acts, and it starts the permission requests.
#include "support/WindowFixture.h"
#include "core/GLOB.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PopUpManager.h"
#include "popups/AlertPermissions.h"
#include <QLabel>
#include <cmath>

namespace {

class AlertPermissionsTest : public WindowFixture {
protected:
    AlertPermissions* openPopUp()
    {
        // Opens the pop-up the way the application does. The cast gives null if something else is
        // on top, and the frames let it finish opening before a test taps it.
        GLOB::alertAskPermission();
        auto* p = qobject_cast<AlertPermissions*>(ui::PopUpManager::topPopUp());
        frames(12);
        return p;
    }
};

TEST_F(AlertPermissionsTest, OnlyTheCloseRowClosesItAndTheCameraRequestFollows100msLater)
{
    AlertPermissions* p = openPopUp();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(ui::PopUpManager::isModalOpen());
    // The title, both permission rows and the picture have to swallow a tap without closing the
    // pop-up or clearing the first-install flag.
    for (QWidget* part : {static_cast<QWidget*>(p->ttle()), p->cam(), p->mic(), p->img()})
        tap(part);
    tapAt(QPoint(2, 2)); // the block outside
    EXPECT_EQ(ui::PopUpManager::topPopUp(), p);
    EXPECT_TRUE(GLOB::askPermissionsFirstInstall());

    tap(p->closeRow());
    // The flag is cleared at the tap itself, not when the delayed request goes out.
    EXPECT_FALSE(GLOB::askPermissionsFirstInstall());
    tap(p->closeRow()); // a second tap while it fades does not ask twice
    // Stops one millisecond short of the delay, so the request is shown to come neither early nor
    // late. The single entry found afterwards also covers the second tap.
    sim().advance(AlertPermissions::permissionDelayMs - 1);
    EXPECT_TRUE(sim().permissions().requests().isEmpty());
    sim().advance(1);
    EXPECT_EQ(sim().permissions().requests(), QStringList{"android.permission.CAMERA"});
    frames(24);
    EXPECT_EQ(ui::PopUpManager::topPopUp(), nullptr);
}

TEST_F(AlertPermissionsTest, WidthFollowsTheDeviceClass)
{
    struct Case {
        const char* name;
        bool tablet;
        QSize stage;
        double fraction;
    };
    // The widths work out as 1080 * 0.8 = 864, 1600 * 0.5 = 800 and 2560 * 0.3 = 768.
    const Case cases[] = {
        {"phone", false, {1080, 2220}, 0.8},
        {"tablet, portrait", true, {1600, 2560}, 0.5},
        {"tablet, landscape", true, {2560, 1600}, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useScreen(c.tablet, c.stage);
        AlertPermissions* p = openPopUp();
        EXPECT_EQ(p->width(), std::lround(c.stage.width() * c.fraction));
        // Closes through the handler directly and lets the fade run out, so that the next case
        // finds only its own pop-up on top.
        p->closeRow_clickHandler();
        frames(24);
    }
}

} // namespace
