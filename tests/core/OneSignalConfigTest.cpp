// Push notifications: the set-up, its listeners and the tokens it hands to the web service.
#include "support/SimFixture.h"
#include "core/GLOB.h"
#include "core/OneSignalConfig.h"
#include "core/QUEMBOService.h"

namespace {

// Checks push set-up against a simulated push service that logs the calls made to it and lets a
// test raise its notices. Set-up describes the service, asks for authorisation and registers the
// device, and it attaches listeners. After that, registration notices become posts to this path,
// and authorisation changes lead to a new ask, a new registration or nothing. Notification
// payloads lead to neither a request nor a dialog.
const QString kToken = QStringLiteral("/apns/registerNotificationToken.xml");

class OneSignalConfigTest : public SimFixture {
protected:
    platform::SimPush& push() { return sim().push(); }
    // Counts by path over the whole test, so later expectations include the earlier posts.
    int tokenPosts() { return sim().web().count(kToken); }
    // Completes a login with uid 7 through the shared service object, so the tokens are posted
    // within a session. The completion is left empty because the result is not needed.
    void loggedIn()
    {
        GLOB::SER()->firstLogIn(QStringLiteral("rex"), QStringLiteral("pw"), {});
        sim().web().answerNext(QStringLiteral("/interfaces/login.xml"),
                               "<a><data><status>OK</status><uid>7</uid></data></a>");
    }
};

TEST_F(OneSignalConfigTest, SetUpDescribesTheServiceAndRegisters)
{
    OneSignalConfig::OneSignalMessaging();
    // The whole list is compared, so the order counts as well: set-up first, then the
    // authorisation request, then the registration.
    EXPECT_EQ(push().calls(), (QStringList{"setup", "requestAuthorisation", "registerDevice"}));
    ASSERT_TRUE(push().description().has_value());
    const auto& d = *push().description();
    EXPECT_EQ(d.applicationId, GLOB::pushNotificationID());
    EXPECT_FALSE(d.showWhileActive);
    ASSERT_EQ(d.channels.size(), 1);
    EXPECT_EQ(d.channels[0].id, "tavrix_sound");
    EXPECT_EQ(d.channels[0].name, "tavrix_sound");
    EXPECT_EQ(d.channels[0].soundAsset, "pushnoti_wuff.wav");
    EXPECT_EQ(d.channels[0].importance, platform::PushChannel::Importance::High);
}

TEST_F(OneSignalConfigTest, RepeatedSetUpsLeaveOneListenerPerNotice)
{
    loggedIn();
    push().setToken(QStringLiteral("tok-1"));
    for (int i = 0; i < 3; ++i)
        OneSignalConfig::OneSignalMessaging();
    push().registration(platform::PushRegistrationEvent::Succeeded);
    // Three set-ups followed by one notice must give one post; listeners that piled up would give
    // three.
    EXPECT_EQ(tokenPosts(), 1);
    EXPECT_EQ(sim().web().next(kToken)->form("token_id"), "tok-1");

    // every kind of registration notice passes the token on, whatever the service holds
    push().setToken(QString());
    push().registration(platform::PushRegistrationEvent::Failed);
    push().registration(platform::PushRegistrationEvent::Unregistered);
    // One post from before plus one for each of the two notices, although the token is now null
    // and neither notice reports success.
    EXPECT_EQ(tokenPosts(), 3);
}

TEST_F(OneSignalConfigTest, AuthorisationChanges)
{
    OneSignalConfig::OneSignalMessaging();
    // A null entry means that the status must add no call at all.
    const QList<QPair<platform::PushAuthorisation, const char*>> cases{
        {platform::PushAuthorisation::Granted, "registerDevice"},
        {platform::PushAuthorisation::NotDetermined, "requestAuthorisation"},
        {platform::PushAuthorisation::Denied, nullptr},
        {platform::PushAuthorisation::Other, nullptr},
    };
    for (const auto& [status, expected] : cases) {
        // The call list already holds the three set-up calls and keeps growing, so each round
        // looks only at what was added after this point.
        const int before = int(push().calls().size());
        push().setAuthorisation(status);
        push().authorisationChanged();
        const QStringList added = push().calls().mid(before);
        EXPECT_EQ(added, expected ? QStringList{QLatin1String(expected)} : QStringList{});
    }
}

TEST_F(OneSignalConfigTest, WithoutPushOrWithAFailingSetUpNothingHappens)
{
    push().setSupported(false);
    OneSignalConfig::OneSignalMessaging();
    OneSignalConfig::unregisterPush();
    EXPECT_TRUE(push().calls().isEmpty());

    push().setSupported(true);
    // Push exists here but the kind of service does not, which must stop the set-up before its
    // first call, just as missing push does.
    push().setServiceKindSupported(false);
    OneSignalConfig::OneSignalMessaging();
    EXPECT_TRUE(push().calls().isEmpty());

    push().setServiceKindSupported(true);
    push().setSetupFails(true);
    OneSignalConfig::OneSignalMessaging();
    EXPECT_EQ(push().calls(), QStringList{"setup"});
    // A failed set-up is logged but goes no further: no authorisation request, no registration,
    // and no listener on the registration notice.
    EXPECT_TRUE(push().registration.empty());
}

TEST_F(OneSignalConfigTest, NotificationPayloadsAreReadAndDropped)
{
    OneSignalConfig::OneSignalMessaging();
    // Valid JSON, broken JSON, a null string and plain text must all end the same way, so parsing
    // may not assume a well-formed payload.
    push().notificationReceived(QStringLiteral("{\"a\":1}"));
    push().notificationReceived(QStringLiteral("not json {"));
    push().notificationSelected(QString());
    push().notificationAction(QStringLiteral("x"));
    EXPECT_EQ(sim().web().all().size(), 0u);
    EXPECT_EQ(sim().dialogs().createdCount(), 0);
}

} // namespace
