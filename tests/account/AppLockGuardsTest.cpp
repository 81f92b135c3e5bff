// The unlock panel where what it compares with is missing, and where a touch is not a tap.
#include "MainScreenFixture.h"
#include "account/AppLock.h"
#include <QLineEdit>
#include <QPushButton>

namespace {

class AppLockGuardsTest : public MainScreenFixture {
protected:
    AppLockGuardsTest()
    {
        firstUseDone();
        GLOB::setAppDeactivation(true);
    }
};

TEST_F(AppLockGuardsTest, EmptyFieldsDoNotMatchWhatIsNotStored)
{
    // A device that keeps no user name or no password: a run whose keyring refused the write.
    struct Case {
        const char* name;
        QString storedName; // null: none kept
        QString storedPass;
        QString typedName;
        QString typedPass;
    };
    const Case cases[] = {
        {"no password kept, the right name", QStringLiteral("rex"), QString(), QStringLiteral("rex"), QString()},
        {"no name kept, the right password", QString(), QStringLiteral("pw"), QString(), QStringLiteral("pw")},
        {"nothing kept, nothing typed", QString(), QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GLOB::setAppDeactivation(true);
        SetupLicenses* screen = mainScreen();
        GLOB::setUserName(c.storedName);
        GLOB::setUserPass(c.storedPass);
        ASSERT_EQ(GLOB::UserName().isNull(), c.storedName.isNull());
        ASSERT_EQ(GLOB::UserPass().isNull(), c.storedPass.isNull());
        AppLock* lock = screen->logoutGroup;
        lock->usernameReLogin->setText(c.typedName);
        lock->passReLogin->setText(c.typedPass);
        tap(lock->reLogin);

        EXPECT_TRUE(GLOB::AppDeactivation());
        EXPECT_EQ(lock->reLoginTries, 1);
        auto notice = dialogs().top();
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->request.title, "INFO");
        dialogs().choose(notice, 0);
        settle();
        EXPECT_EQ(nav().activeView(), screen);
    }
}

TEST_F(AppLockGuardsTest, OnlyATapOnTheNameFieldStartsTheBiometricUnlock)
{
    // A finger that lands on the field and slides off it (selecting its text, say) is no tap.
    sim().biometrics().setSupported(true);
    sim().biometrics().setCanAuthenticate(platform::BiometricKind::Fingerprint, true);
    AppLock* lock = mainScreen()->logoutGroup;
    QLineEdit* field = lock->usernameReLogin;
    field->setText(QStringLiteral("rex"));
    const QPoint below = field->mapTo(&window(), QPoint(field->width() / 2, field->height() + 40));
    pressAndRelease(field, below);
    EXPECT_TRUE(sim().biometrics().requests().empty());
    pressAndRelease(field, field->mapTo(&window(), QPoint(2, 2)));
    EXPECT_EQ(sim().biometrics().requests().size(), 1u);
}

} // namespace
