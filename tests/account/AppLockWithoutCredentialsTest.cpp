// The unlock panel on a device that keeps no user name or no password (a run whose keyring
// refused the write, say): empty fields must not pass for what is not there.
#include "MainScreenFixture.h"
#include "account/AppLock.h"
#include <QLineEdit>
#include <QPushButton>

namespace {

class AppLockWithoutCredentialsTest : public MainScreenFixture {
protected:
    AppLockWithoutCredentialsTest()
    {
        firstUseDone();
        GLOB::setAppDeactivation(true);
    }
};

TEST_F(AppLockWithoutCredentialsTest, EmptyFieldsDoNotMatchWhatIsNotStored)
{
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
        EXPECT_EQ(notice->spec.title, "INFO");
        dialogs().choose(notice, 0);
        settle();
        EXPECT_EQ(nav().activeView(), screen);
    }
}

} // namespace
