// The main road on the simulated runtime: a start with stored credentials, the init and login
// requests, the main screen, and the station view that a resumed or a started role leads to.
#include "support/SimFixture.h"
#include "account/SetupLicenses.h"
#include "core/GLOB.h"
#include "core/PermissionAndroid.h"
#include "core/QUEMBOService.h"
#include "core/Tavrix.h"
#include "platform/ui/Navigator.h"
#include "station/RED5.h"
#include <QCoreApplication>
#include <QPushButton>
#include <memory>

namespace {

class MainRoadTest : public SimFixture {
protected:
    void startWithStoredCredentials()
    {
        GLOB::setUserName(QStringLiteral("rex"));
        GLOB::setUserPass(QStringLiteral("stored-pw"));
        app = std::make_unique<Tavrix>();
        app->start();
        run(2);
    }
    void run(int frames)
    {
        sim().frames(frames);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString activeName() { return GLOB::navig && GLOB::navig->activeView() ? GLOB::navig->activeView()->objectName() : QString(); }
    void loginAnswered(const QByteArray& licenses)
    {
        ASSERT_TRUE(sim().web().answerNext(QStringLiteral("/interfaces/login.xml"),
            "<a><data><status>OK</status><uid>7</uid><devkey>key-7</devkey><devid>d-7</devid>"
            "<username>rex</username><streamingserver>rtmp://media.example.org:1935/app</streamingserver>"
            "<licenses>" + licenses + "</licenses></data></a>"));
        run(30);
    }
    QByteArray license(const QByteArray& id, const QByteArray& homeDev, const QByteArray& homeFree,
                       const QByteArray& recDev, const QByteArray& recFree)
    {
        return "<license><id>" + id + "</id><name>Home " + id + "</name><homestation_devid>" + homeDev
               + "</homestation_devid><homestation_available>" + homeFree + "</homestation_available>"
               "<receiver_devid>" + recDev + "</receiver_devid><receiver_available>" + recFree
               + "</receiver_available></license>";
    }

    std::unique_ptr<Tavrix> app;
};

TEST_F(MainRoadTest, StoredCredentialsLeadToTheMainScreenAndAResumedHomeStation)
{
    startWithStoredCredentials();
    const auto& all = sim().web().all();
    ASSERT_GE(all.size(), 2u);
    // the login leaves as the first view is created, the init document when the start-up completes
    const auto* login = sim().web().next(QStringLiteral("/interfaces/login.xml"));
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->form("username"), "rex");
    EXPECT_EQ(login->form("password"), "stored-pw");
    EXPECT_EQ(login->form("uuid"), GLOB::UID());
    const auto* init = sim().web().next(QStringLiteral("/interfaces/init.xml"));
    ASSERT_NE(init, nullptr);
    EXPECT_FALSE(init->isPost());
    EXPECT_EQ(activeName(), "QuemboHomeView");
    sim().web().answerNext(QStringLiteral("/interfaces/init.xml"), "<init><red_url>rtmp://init.example.org/app</red_url></init>");

    const QByteArray me = GLOB::UID().toUtf8();
    loginAnswered(license("11", "other", "0", "x", "1") + license("12", me, "1", "y", "0"));
    EXPECT_EQ(QUEMBOService::RED5_PATH, "rtmp://media.example.org:1935/app");
    EXPECT_EQ(activeName(), "SystemActivePublisherNormal");
    EXPECT_EQ(GLOB::licenseID, "12");
    EXPECT_TRUE(GLOB::isPublisher());
    EXPECT_EQ(sim().web().count(QStringLiteral("/interfaces/login.xml")), 1) << "a resumed role sends no second step";
}

TEST_F(MainRoadTest, AStartedReceiverRoleClaimsThePairAndConnects)
{
    PermissionAndroid::setMicAuthorised(true);
    startWithStoredCredentials();
    loginAnswered(license("21", "other", "0", "someone", "1"));
    auto* main = qobject_cast<SetupLicenses*>(GLOB::navig->activeView());
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(main->receiverbutton->isEnabled());

    main->receiverbutton->click();
    const auto* second = sim().web().next(QStringLiteral("/interfaces/login.xml"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->form("license_id"), "21");
    EXPECT_EQ(second->form("licensemode"), "2");
    EXPECT_EQ(second->form("password"), "stored-pw");
    sim().web().answerNext(QStringLiteral("/interfaces/login.xml"), "<a><data><status>OK</status></data></a>");
    EXPECT_TRUE(RED5::connecting());
    run(30);
    EXPECT_EQ(activeName(), "ReceiverStation");
    EXPECT_EQ(GLOB::licenseID, "21");
    EXPECT_FALSE(GLOB::isPublisher());
}

} // namespace
