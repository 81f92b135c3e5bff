/*
 * Exercises the photo alert pop-up from the address it is given to the picture and rows it shows.
 * GLOB::alertFotoDisplay opens the pop-up, settle() lets it issue its request, and the test then
 * answers or fails that request by id and reads the outcome from the pop-up's widgets.
 * AlertFotoPopup::pictureAddress, which decides what may be fetched, is also tested directly. Open
 * pop-ups, settings and GLOB's flags are reached through static calls, so the tests that loop over
 * layouts close each pop-up before the next case opens its own.
 */
#include "support/WindowFixture.h"
#include "core/AppSettings.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "platform/ui/PopUpManager.h"
#include "receiver/AlertFotoPopup.h"
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {

class AlertFotoPopupTest : public WindowFixture {
protected:
    AlertFotoPopupTest()
    {
        sim().device().phone();
        GLOB::SER(); // the client sets the stored-media base
    }
    // Null when the topmost pop-up is of another class, so each test asserts on the pointer or on
    // openCount() before it dereferences the result.
    static AlertFotoPopup* top() { return qobject_cast<AlertFotoPopup*>(ui::PopUpManager::topPopUp()); }
    // Counts by class, so an unrelated pop-up that happens to be open does not change the number.
    static int openCount()
    {
        int n = 0;
        for (ui::PopUp* p : ui::PopUpManager::openPopUps())
            n += qobject_cast<AlertFotoPopup*>(p) ? 1 : 0;
        return n;
    }
    // Opening, the start of the fetch and closing all take frames. Checks on any of them come
    // after this call, while checks on what happens at once come before it.
    void settle() { frames(12); }
};

TEST_F(AlertFotoPopupTest, AddressRules)
{
    // Read here, after the fixture's constructor has run GLOB::SER(), so that the expected
    // stored-media address has the same base as the code under test.
    const QString base = QUEMBOService::GLOBAL_PATH;
    struct Case {
        QString source;
        QString fetched; // empty: not loaded, no pop-up
    } cases[] = {
        {"https://media.example/snap/1.jpg", "https://media.example/snap/1.jpg"},
        {"https://media.example/snap/2.jpg?x=1", "https://media.example/snap/2.jpg?x=1"},
        // the peer may not send the receiver to its own machine or its home network
        {"http://media.example/snap/2.jpg", ""},
        {"http://127.0.0.1:631/", ""},
        {"http://localhost/x.jpg", ""},
        {"http://192.168.1.1/admin", ""},
        {"https://user:pw@media.example/6.jpg", ""},
        {"HTTPS://media.example/3.jpg", "HTTPS://media.example/3.jpg"},
        {"/user_7/snap.jpg", base + "/storage/user_7/snap.jpg"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"ftp://media.example/4.jpg", ""},
        {"//evil.example/5.jpg", ""},
        {"https:///nohost.jpg", ""},
        {"", ""},
        {"   ", ""},
    };
    // An accepted full address comes back unchanged, even with its scheme in capitals. A path with
    // one leading slash gets the base and "/storage" put before it, but two leading slashes are
    // refused, since such an address names a host. Blanks count as no address.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        EXPECT_EQ(AlertFotoPopup::pictureAddress(c.source), c.fetched);
    }

    // A service on this machine (a test set-up) may hand out plain links on it, and only there.
    AppSettings::load({QStringLiteral("tavrix"), QStringLiteral("--origin=http://127.0.0.1:8080")});
    // The plain link has the same host and port as the configured origin. The next check shows
    // that this does not open plain links to other hosts.
    EXPECT_EQ(AlertFotoPopup::pictureAddress("http://127.0.0.1:8080/s.jpg"), "http://127.0.0.1:8080/s.jpg");
    EXPECT_EQ(AlertFotoPopup::pictureAddress("http://192.168.1.1/admin"), "");
    // The settings are static, so the local origin is dropped here rather than left in force.
    AppSettings::reset();
}

TEST_F(AlertFotoPopupTest, OpenerLoadsTheAddressUnchangedAtCreation)
{
    GLOB::alertFotoDisplay("https://media.example/snap/1.jpg");
    AlertFotoPopup* popUp = top();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->fotoSource, "https://media.example/snap/1.jpg");
    EXPECT_EQ(sim().web().count("/snap/1.jpg"), 0); // not before creation completes
    settle();
    const auto* fetch = sim().web().next("/snap/1.jpg");
    ASSERT_NE(fetch, nullptr);
    EXPECT_EQ(fetch->url(), "https://media.example/snap/1.jpg");

    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // No frames run between the answer and the next check, so the label must hold its picture by
    // the time answer() returns.
    ASSERT_TRUE(sim().web().answer(fetch->id, sim().pictures().encodePng(picture)));
    EXPECT_FALSE(popUp->fotoDisplay()->pixmap().isNull());
}

TEST_F(AlertFotoPopupTest, RelativePathIsFetchedAsStoredMedia)
{
    GLOB::alertFotoDisplay("/user_7/snap.jpg");
    settle();
    const auto* fetch = sim().web().next("/storage/user_7/snap.jpg");
    ASSERT_NE(fetch, nullptr);
    EXPECT_EQ(fetch->url(), QUEMBOService::GLOBAL_PATH + "/storage/user_7/snap.jpg");
}

TEST_F(AlertFotoPopupTest, AnyOtherAddressOpensNothingAndFetchesNothing)
{
    GLOB::alertFotoDisplay("file:///etc/passwd");
    settle();
    EXPECT_EQ(openCount(), 0);
    EXPECT_TRUE(sim().web().all().empty());
    // Checked besides the empty request list: the address must be dropped before the web layer
    // sees it, not handed over and turned down there.
    EXPECT_TRUE(sim().web().rejected().isEmpty());
}

TEST_F(AlertFotoPopupTest, OnlyTheTwoRowsCloseAndOnlyTheActivitiesRowLeadsToActivities)
{
    GLOB::alertFotoDisplay("https://media.example/a.jpg");
    GLOB::alertFotoDisplay("https://media.example/b.jpg");
    settle();
    ASSERT_EQ(openCount(), 2);
    AlertFotoPopup* second = top();
    EXPECT_EQ(second->fotoSource, "https://media.example/b.jpg");

    // Taps on the picture, the title and the pop-up itself must leave both pop-ups open.
    tap(second->fotoDisplay());
    tap(second->ttle());
    tap(second);
    settle();
    EXPECT_EQ(openCount(), 2);

    tap(second->closeRow());
    settle();
    // One tap closes one pop-up, and the older one beneath it becomes the top again.
    ASSERT_EQ(openCount(), 1);
    EXPECT_FALSE(GLOB::goToActivities);

    AlertFotoPopup* first = top();
    EXPECT_EQ(first->fotoSource, "https://media.example/a.jpg");
    tap(first->activitiesRow());
    // Checked before settle(), so the flag has to be set by the tap itself and not at the end of
    // the closing.
    EXPECT_TRUE(GLOB::goToActivities);
    settle();
    EXPECT_EQ(openCount(), 0);
}

TEST_F(AlertFotoPopupTest, PictureThatFailsToLoadLeavesThePopUpUsable)
{
    GLOB::alertFotoDisplay("https://media.example/gone.jpg");
    settle();
    ASSERT_TRUE(sim().web().fail(sim().web().next("/gone.jpg")->id));
    AlertFotoPopup* popUp = top();
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(popUp->fotoDisplay()->pixmap().isNull());
    tap(popUp->closeRow());
    settle();
    EXPECT_EQ(openCount(), 0);
}

TEST_F(AlertFotoPopupTest, ThePictureNeverPushesTheRowsOffTheScreen)
{
    struct Case {
        const char* what;
        bool tablet;
        // A default QSize is invalid, which makes the loop skip the resize and keep the device's
        // own stage.
        QSize stage;
        QSize picture;
        bool roomForAll; // false: the height decides, whatever fits
    } cases[] = {
        {"phone, upright picture", false, {}, {480, 640}, true},
        {"phone, wide picture", false, {}, {640, 480}, true},
        {"tablet on its side", true, {2560, 1600}, {480, 640}, true},
        {"short landscape window", true, {2560, 700}, {480, 640}, false},
        {"very short window", true, {1600, 360}, {640, 480}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useDevice(c.tablet);
        if (c.stage.isValid())
            sim().stage().resize(c.stage.width(), c.stage.height());
        frames(2);
        GLOB::alertFotoDisplay("https://media.example/p.jpg");
        settle();
        AlertFotoPopup* popUp = top();
        ASSERT_NE(popUp, nullptr);
        QImage picture(c.picture, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(sim().web().answer(sim().web().next("/p.jpg")->id, sim().pictures().encodePng(picture)));
        // The layout requests that the event loop would deliver.
        for (int i = 0; i < 3; ++i) {
            // Handling one layout request can post another, so posting and frames alternate a few
            // times before anything is measured.
            QCoreApplication::sendPostedEvents();
            settle();
        }
        const QPixmap shown = popUp->fotoDisplay()->pixmap();
        ASSERT_FALSE(shown.isNull());
        // with room enough, the picture keeps its shape and takes the pop-up's inner width on
        // its longer side
        if (c.roomForAll) {
            // A 480 by 640 picture in a label W wide must be shown W high and about three quarters
            // of W wide.
            EXPECT_EQ(std::max(shown.width(), shown.height()), popUp->fotoDisplay()->width());
            EXPECT_EQ(shown.width() > shown.height(), c.picture.width() > c.picture.height());
        }
        EXPECT_LE(shown.width(), popUp->fotoDisplay()->width());
        EXPECT_LE(shown.height(), popUp->fotoDisplay()->height());
        // Spans from the top of the activities row to the bottom edge of the close row, in the
        // parent's coordinates. Built from two points, the rectangle returns the second one's y as
        // bottom(), so a row flush with the parent's edge gives exactly the parent's height and
        // still passes.
        const QRect rows(popUp->activitiesRow()->mapTo(popUp->parentWidget(), QPoint(0, 0)),
                         popUp->closeRow()->mapTo(popUp->parentWidget(), QPoint(0, popUp->closeRow()->height())));
        EXPECT_GE(rows.top(), 0);
        EXPECT_LE(rows.bottom(), popUp->parentWidget()->height());
        // Closed here so that top() in the next case finds that case's pop-up.
        tap(popUp->closeRow());
        settle();
        EXPECT_EQ(openCount(), 0);
    }
}

TEST_F(AlertFotoPopupTest, WidthFollowsTheDeviceClass)
{
    struct Case {
        const char* what;
        bool tablet;
        QSize stage;
        // Part of the stage width. Turning the device changes it on a tablet only.
        double share;
    } cases[] = {
        {"phone", false, {1080, 2220}, 0.7},
        {"phone on its side", false, {2220, 1080}, 0.7},
        {"tablet upright", true, {1600, 2560}, 0.5},
        {"tablet on its side", true, {2560, 1600}, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useScreen(c.tablet, c.stage);
        frames(2);
        GLOB::alertFotoDisplay("https://media.example/a.jpg");
        settle();
        AlertFotoPopup* popUp = top();
        ASSERT_NE(popUp, nullptr);
        // A phone stage 1080 wide gives 756, and a tablet stage 2560 wide gives 768. Rounding
        // absorbs the inexact product of the double.
        EXPECT_EQ(popUp->width(), qRound(sim().stage().widthPx() * c.share));
        tap(popUp->closeRow());
        settle();
    }
}

} // namespace

