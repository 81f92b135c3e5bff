#include "support/WindowFixture.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "platform/ui/PopUpManager.h"
#include "receiver/AlertFotoPopup.h"
#include <QLabel>
#include <QPushButton>

namespace {

class AlertFotoPopupTest : public WindowFixture {
protected:
    AlertFotoPopupTest()
    {
        sim().device().phone();
        GLOB::SER(); // the client sets the stored-media base
    }
    static AlertFotoPopup* top() { return qobject_cast<AlertFotoPopup*>(ui::PopUpManager::topPopUp()); }
    static int openCount()
    {
        int n = 0;
        for (ui::PopUp* p : ui::PopUpManager::openPopUps())
            n += qobject_cast<AlertFotoPopup*>(p) ? 1 : 0;
        return n;
    }
    void settle() { frames(12); }
};

TEST_F(AlertFotoPopupTest, AddressRules)
{
    const QString base = QUEMBOService::GLOBAL_PATH;
    struct Case {
        QString source;
        QString fetched; // empty: not loaded, no pop-up
    } cases[] = {
        {"https://media.example/snap/1.jpg", "https://media.example/snap/1.jpg"},
        {"http://media.example/snap/2.jpg?x=1", "http://media.example/snap/2.jpg?x=1"},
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        EXPECT_EQ(AlertFotoPopup::pictureAddress(c.source), c.fetched);
    }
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

    tap(second->fotoDisplay());
    tap(second->ttle());
    tap(second);
    settle();
    EXPECT_EQ(openCount(), 2);

    tap(second->closeRow());
    settle();
    ASSERT_EQ(openCount(), 1);
    EXPECT_FALSE(GLOB::goToActivities);

    AlertFotoPopup* first = top();
    EXPECT_EQ(first->fotoSource, "https://media.example/a.jpg");
    tap(first->activitiesRow());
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

TEST_F(AlertFotoPopupTest, WidthFollowsTheDeviceClass)
{
    GLOB::alertFotoDisplay("https://media.example/a.jpg");
    settle();
    EXPECT_EQ(top()->width(), qRound(sim().stage().widthPx() * 0.7));
}

} // namespace
