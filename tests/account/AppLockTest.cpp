// The application lock: locking from the main screen, the unlock check with its three tries,
// and the biometric unlock.
#include "MainScreenFixture.h"
#include "account/AppLock.h"
#include "platform/IAnalytics.h"
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

using platform::BiometricKind;

// Every test starts past the first use, with the lock already set and the clock standing at a
// known time; a test that needs an unlocked start clears the flag before it makes the screen.
class AppLockTest : public MainScreenFixture {
protected:
    AppLockTest()
    {
        firstUseDone();
        GLOB::setAppDeactivation(true);
        // The hour has one digit on purpose of the stamp check: the third wrong try is expected to
        // write 9:07:30, with the minutes padded but not the hour.
        sim().wallClock().set(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 30)));
    }

    // A locked main screen whose stored credentials are the given ones.
    AppLock* lockedPanel(const QString& name = QStringLiteral("rex"), const QString& pass = QStringLiteral("pw"))
    {
        // The credentials are stored after the screen is made, so they are the ones in force when
        // a test tries to unlock. The panel belongs to the screen, and a further call replaces the
        // screen member with a new one.
        screen = mainScreen();
        GLOB::setUserName(name);
        GLOB::setUserPass(pass);
        return screen->logoutGroup;
    }
    void type(AppLock* lock, const QString& name, const QString& pass)
    {
        lock->usernameReLogin->setText(name);
        lock->passReLogin->setText(pass);
    }
    // Searches all events recorded so far, so it tells that a button was reported at some time,
    // not when or how often.
    bool sentButtonEvent(const char* name)
    {
        for (const auto& e : sim().analytics().events())
            if (e.param(QString::fromLatin1(platform::IAnalytics::ParamDestination)) == QLatin1String(name))
                return true;
        return false;
    }
    // Support is switched on whatever the arguments are; a test for a device without biometrics
    // has to switch it off itself afterwards.
    void biometrics(bool fingerprint, bool face)
    {
        sim().biometrics().setSupported(true);
        sim().biometrics().setCanAuthenticate(BiometricKind::Fingerprint, fingerprint);
        sim().biometrics().setCanAuthenticate(BiometricKind::Face, face);
    }

    // Null until lockedPanel() has run.
    SetupLicenses* screen = nullptr;
};

// The question is answered twice, first with no and then with yes, to show that only yes locks.
// Then the storage is reopened and a new main screen has to come up locked from what was kept.
TEST_F(AppLockTest, LockingHidesTheMainControlsAndOutlastsARestart)
{
    GLOB::setAppDeactivation(false);
    auto* s = mainScreen();
    EXPECT_FALSE(s->logoutGroup->isVisible());
    EXPECT_TRUE(s->topMenu->isVisible());
    EXPECT_EQ(s->menudown->text(), "Lock app") << "the button locks; it logs nobody out";

    tap(s->menudown);
    auto question = dialogs().top();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->request.title, "LOGOUT");
    EXPECT_FALSE(question->request.cancelable);
    EXPECT_EQ(question->request.theme, platform::DialogTheme::DeviceLight);
    // The number passed is the position of the option, counted from 0, not the index the option
    // carries: position 1 is the no with index 2, position 0 the yes with index 1.
    dialogs().choose(question, 1); // no (index 2)
    EXPECT_FALSE(GLOB::AppDeactivation());

    s->logoutApp_clickHandler();
    dialogs().choose(dialogs().top(), 0); // yes (index 1)
    EXPECT_TRUE(GLOB::AppDeactivation());
    EXPECT_TRUE(s->logoutGroup->isVisible());
    EXPECT_FALSE(s->topMenu->isVisible());
    EXPECT_TRUE(sentButtonEvent("Logout"));
    EXPECT_EQ(GLOB::UserName(), "rex") << "locking changes no credentials";
    EXPECT_EQ(GLOB::UserPass(), "pw");
    // Locking is local to the device, so no logout may be sent to the server.
    EXPECT_EQ(web().count(QStringLiteral("/interfaces/logout.xml")), 0);

    sim().reopenStorage();
    auto* next = mainScreen();
    EXPECT_TRUE(next->logoutGroup->isVisible());
    EXPECT_TRUE(next->logoutGroup->usernameReLogin->isVisible());
    EXPECT_FALSE(next->topMenu->isVisible());
    EXPECT_EQ(next->logoutGroup->passReLogin->echoMode(), QLineEdit::Password);
}

TEST_F(AppLockTest, UnlockComparesExactlyButForOneTrailingBlankOfTheStoredName)
{
    struct Case {
        const char* name;
        QString stored;
        QString typed;
        QString pass;
        bool unlocks;
    };
    // The blank is forgiven on the stored side only. Stored "rex " accepts "rex " as it is and
    // "rex" once its blank is dropped, while stored "rex" has nothing to drop and refuses "rex ".
    const Case cases[] = {
        {"stored with a blank, typed without", "rex ", "rex", "pw", true},
        {"stored with a blank, typed with it", "rex ", "rex ", "pw", true},
        {"stored without, typed with a blank", "rex", "rex ", "pw", false},
        {"letter case counts", "rex", "Rex", "pw", false},
        {"wrong password", "rex", "rex", "PW", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An unlocking case clears the flag, so each round locks again. Each round also gets a new
        // panel with its own count of tries; otherwise the third failing case would be a third
        // wrong try, which shows no notice.
        GLOB::setAppDeactivation(true);
        AppLock* lock = lockedPanel(c.stored, QStringLiteral("pw"));
        // The counter runs on through the whole test, so it is read before the tap and an unlock
        // must raise it by exactly one.
        const int keyboardTricks = dialogs().dismissedWithoutShowCount();
        type(lock, c.typed, c.pass);
        tap(lock->reLogin);
        if (c.unlocks) {
            EXPECT_FALSE(GLOB::AppDeactivation());
            EXPECT_EQ(dialogs().dismissedWithoutShowCount(), keyboardTricks + 1);
            settle();
            EXPECT_EQ(activeName(), "QuemboHomeView");
        } else {
            EXPECT_TRUE(GLOB::AppDeactivation());
            ASSERT_TRUE(dialogs().top());
            EXPECT_EQ(dialogs().top()->request.title, "INFO");
            EXPECT_EQ(lock->usernameReLogin->text(), c.typed) << "the typed texts stay";
            dialogs().choose(dialogs().top(), 0);
            EXPECT_EQ(nav().activeView(), screen);
        }
    }
    EXPECT_TRUE(sentButtonEvent("ReLogin"));
}

// The key event goes straight to the password field and the unlock button is never touched, so the
// field itself has to start the check.
TEST_F(AppLockTest, TheEnterKeyOfThePasswordUnlocksToo)
{
    AppLock* lock = lockedPanel();
    type(lock, "rex", "pw");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(lock->passReLogin, &enter);
    EXPECT_FALSE(GLOB::AppDeactivation());
}

// Two is the highest count that still leaves the credentials alone; the right ones must then
// unlock and stay stored as they were.
TEST_F(AppLockTest, TwoWrongTriesAndThenTheRightOnesUnlockWithoutOverwrite)
{
    AppLock* lock = lockedPanel();
    for (int i = 0; i < 2; ++i) {
        type(lock, "rex", "nope");
        lock->reLogin_clickHandler();
        dialogs().choose(dialogs().top(), 0);
    }
    EXPECT_EQ(lock->reLoginTries, 2);
    type(lock, "rex", "pw");
    lock->reLogin_clickHandler();
    EXPECT_FALSE(GLOB::AppDeactivation());
    EXPECT_EQ(GLOB::UserName(), "rex");
    EXPECT_EQ(GLOB::UserPass(), "pw");
}

TEST_F(AppLockTest, TheThirdWrongTryOverwritesTheCredentialsAndLeavesForTheLoginView)
{
    AppLock* lock = lockedPanel();
    for (int i = 0; i < 3; ++i) {
        type(lock, "rex", "nope");
        lock->reLogin_clickHandler();
        // The third try opens no dialog, so there is a notice to close only after the first two.
        if (i < 2)
            dialogs().choose(dialogs().top(), 0);
    }
    EXPECT_EQ(dialogs().open().size(), 0u) << "no notice at the third try";
    // The flag is cleared although the check failed: the way on leads to the login view, and the
    // stored credentials no longer fit.
    EXPECT_FALSE(GLOB::AppDeactivation());
    const QString stamp = QStringLiteral("2024-03-05 9:07:30");
    // Each stored text is a fixed part of 110 characters followed by the stamp of 18, which makes
    // 128.
    EXPECT_EQ(GLOB::UserPass(), AppLock::passwordOverwrite + stamp);
    EXPECT_EQ(GLOB::UserName(), AppLock::userNameOverwrite + stamp);
    for (const QString& text : {AppLock::passwordOverwrite, AppLock::userNameOverwrite}) {
        EXPECT_EQ(text.size(), 110);
        for (QChar ch : text)
            EXPECT_TRUE((ch >= 'a' && ch <= 'z') || ch.isDigit() || ch.isPunct()) << ch.toLatin1();
    }
    EXPECT_EQ(lock->reLoginTries, 0);
    settle();
    EXPECT_EQ(activeName(), "QuemboHomeView");
}

TEST_F(AppLockTest, BiometricSuccessFillsTheFieldsAndUnlocksLater)
{
    biometrics(true, true);
    AppLock* lock = lockedPanel();
    tap(lock->usernameReLogin);
    ASSERT_EQ(sim().biometrics().requests().size(), 1u);
    EXPECT_EQ(sim().biometrics().requests()[0].kind, BiometricKind::Fingerprint) << "fingerprint first";
    EXPECT_EQ(sim().biometrics().requests()[0].prompt, sim().strings().get(QStringLiteral("fingerprint_auth")));

    lock->usernameReLogin_clickHandler(); // listening twice delivers once
    sim().biometrics().succeeded.fire();
    EXPECT_TRUE(busy());
    EXPECT_EQ(lock->usernameReLogin->text(), "rex");
    EXPECT_EQ(lock->passReLogin->text(), "pw");

    // the key that ends the system's prompt does nothing; the next one types
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // The same event is sent twice: the first is swallowed and leaves "pw", the second is typed
    // and gives "pwa".
    QCoreApplication::sendEvent(lock->passReLogin, &a);
    EXPECT_EQ(lock->passReLogin->text(), "pw");
    QCoreApplication::sendEvent(lock->passReLogin, &a);
    EXPECT_EQ(lock->passReLogin->text(), "pwa");
    // Put back so that the fields match the stored credentials again when the delay ends.
    lock->passReLogin->setText(QStringLiteral("pw"));

    // Checks the delay to the millisecond: still locked one before its end, unlocked at the end.
    sim().advance(AppLock::reloginDelayMs - 1);
    EXPECT_TRUE(GLOB::AppDeactivation());
    sim().advance(1);
    EXPECT_FALSE(GLOB::AppDeactivation());
    EXPECT_FALSE(lock->listeningForBiometrics());
}

TEST_F(AppLockTest, AnUnlockByHandAfterABiometricSuccessUnlocksOnce)
{
    // The filled-in fields invite a tap on the unlock button before the delay is over.
    biometrics(true, false);
    AppLock* lock = lockedPanel();
    // Logins are counted from here, so any made while the main screen was set up do not enter the
    // difference.
    const int logins = web().count(QStringLiteral("/interfaces/login.xml"));
    tap(lock->usernameReLogin);
    sim().biometrics().succeeded.fire();
    sim().advance(AppLock::reloginDelayMs - 100);
    tap(lock->reLogin);
    EXPECT_FALSE(GLOB::AppDeactivation());
    // The tap came 100 ms before the delayed unlock was due, so this goes 900 ms past that point.
    // A delayed unlock that still ran would show as a second "ReLogin" event and a second login.
    sim().advance(1000);
    int relogins = 0;
    for (const auto& e : sim().analytics().events())
        if (e.param(QString::fromLatin1(platform::IAnalytics::ParamDestination)) == QLatin1String("ReLogin"))
            ++relogins;
    EXPECT_EQ(relogins, 1);
    EXPECT_EQ(web().count(QStringLiteral("/interfaces/login.xml")) - logins, 1) << "one login view, one automatic login";
}

TEST_F(AppLockTest, FaceIsUsedOnlyWithoutFingerprintAndNothingWithoutBiometrics)
{
    biometrics(false, true);
    AppLock* lock = lockedPanel();
    lock->usernameReLogin_clickHandler();
    ASSERT_EQ(sim().biometrics().requests().size(), 1u);
    EXPECT_EQ(sim().biometrics().requests()[0].kind, BiometricKind::Face);
    EXPECT_EQ(sim().biometrics().requests()[0].prompt, sim().strings().get(QStringLiteral("faceid_auth")));

    // With support gone the same tap asks for nothing, so the count stays at the one face request.
    sim().biometrics().setSupported(false);
    lock->usernameReLogin_clickHandler();
    EXPECT_EQ(sim().biometrics().requests().size(), 1u);
}

// Each code is fired between two clicks on the name field. After -1 the second click asks again,
// which makes two requests; after -2 or -3 it asks nothing, which leaves one.
TEST_F(AppLockTest, BiometricFailureEndsTheOfferOnlyForItsFinalCodes)
{
    for (int code : {-1, -2, -3}) {
        SCOPED_TRACE(code);
        biometrics(true, false);
        AppLock* lock = lockedPanel();
        // The list of requests grows over all three rounds, so each round counts from its own
        // start.
        const auto before = sim().biometrics().requests().size();
        lock->usernameReLogin_clickHandler();
        sim().biometrics().failed.fire(code);
        lock->usernameReLogin_clickHandler();
        const auto asked = sim().biometrics().requests().size() - before;
        if (code == -1) {
            EXPECT_EQ(asked, 2u) << "the user may try again";
            EXPECT_FALSE(dialogs().top());
            continue;
        }
        EXPECT_EQ(asked, 1u);
        EXPECT_FALSE(lock->digitalIdentityCorrect);
        auto info = dialogs().top();
        ASSERT_TRUE(info);
        EXPECT_EQ(info->request.title, "Info");
        EXPECT_EQ(info->request.message, sim().strings().get(QStringLiteral("faceid_wrong01")) + "\n"
                                          + sim().strings().get(QStringLiteral("faceid_wrong02")));
        dialogs().choose(info, 0);
        EXPECT_FALSE(lock->listeningForBiometrics());
        // the typed unlock stays
        type(lock, "rex", "pw");
        lock->reLogin_clickHandler();
        EXPECT_FALSE(GLOB::AppDeactivation());
        // The typed unlock cleared the flag, and the next code needs a locked panel again.
        GLOB::setAppDeactivation(true);
    }
}

} // namespace
