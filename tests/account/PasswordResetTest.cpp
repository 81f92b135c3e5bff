// The password reset: the address typed, the account looked up once or twice, the new password
// handed to the service, and how the reset ends for the next login view.
#include "AccountFixture.h"
#include "account/PasswordReset.h"
#include "account/QuemboHomeView.h"
#include "core/AppSettings.h"
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

namespace {

const char* kRecover = "/interfaces/recoverpwd.xml";
const QString kAlphabet = QStringLiteral("abchefghjkmnpqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

class PasswordResetTest : public AccountFixture {
protected:
    QString text(const char* key) { return sim().strings().get(QLatin1String(key)); }
    bool busy() const { return GLOB::run.busy != nullptr; }
    static QByteArray lookup(const QByteArray& status, const QByteArray& uid = "42")
    {
        return "<a><data><status>" + status + "</status><uid>" + uid + "</uid><status>x</status></data></a>";
    }
    const platform::SimWebRequests::Request* pendingReset() { return web().next(QLatin1String(kRecover)); }

    // The road a user takes: a refused login on a phone, then the reset option of its dialog.
    QuemboHomeView* startFromTheLoginView()
    {
        auto* v = open<QuemboHomeView>();
        v->button6_clickHandler();
        v->button10_clickHandler();
        v->username02->setText(QStringLiteral("rex"));
        v->pass02->setText(QStringLiteral("forgotten"));
        v->button9_clickHandler();
        web().answerNext(QStringLiteral("/interfaces/login.xml"), loginReply("Password invalid"));
        dialogs().choose(dialogs().top(), 2);
        return v;
    }
    // Types an address into the open dialog and chooses its option at `position`.
    void type(const QString& address, int position = 0)
    {
        const auto dialog = dialogs().top();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(dialog->request.field);
        dialogs().choose(dialog, position, address);
    }
};

TEST_F(PasswordResetTest, AKnownAddressGetsANewPasswordOnceTheServiceAnswered)
{
    startFromTheLoginView();
    auto dialog = dialogs().top();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->request.title, text("userdata_headline"));
    EXPECT_EQ(dialog->request.message, text("userdata_email_input"));
    EXPECT_EQ(dialog->request.field->keyboard, platform::KeyboardKind::EmailAddress);
    EXPECT_FALSE(dialog->request.field->hideText);
    EXPECT_TRUE(dialog->request.field->placeholder.isEmpty());
    EXPECT_EQ(dialog->request.theme, platform::DialogTheme::DeviceLight);

    type(QStringLiteral("a+b&c@example.org"));
    const auto* lookupRequest = pendingReset();
    ASSERT_NE(lookupRequest, nullptr);
    EXPECT_TRUE(lookupRequest->isPost());
    EXPECT_TRUE(lookupRequest->url().startsWith(AppSettings::origin() + kRecover + QStringLiteral("?userid=")));
    EXPECT_EQ(lookupRequest->query(QStringLiteral("userid")), "a+b&c@example.org");
    EXPECT_TRUE(busy());

    web().answerNext(QLatin1String(kRecover), lookup("OK", "a&amp;b"));
    EXPECT_EQ(GLOB::UserID(), "a&b");
    const auto* newPassword = pendingReset();
    ASSERT_NE(newPassword, nullptr);
    EXPECT_EQ(newPassword->query(QStringLiteral("userid")), "a&b");
    const QString password = newPassword->query(QStringLiteral("password"));
    EXPECT_EQ(password.size(), 10);
    for (QChar c : password)
        EXPECT_TRUE(kAlphabet.contains(c)) << int(c.unicode());
    // nothing is said before the service took the new password
    EXPECT_EQ(dialogs().top(), nullptr);
    EXPECT_TRUE(busy());

    web().answerNext(QLatin1String(kRecover), "not read");
    EXPECT_FALSE(busy());
    dialog = dialogs().top();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->request.title, text("verified_01"));
    EXPECT_EQ(dialog->request.message, text("verified_02") + "\n" + text("verified_03") + "\n" + text("verified_04")
                                        + "\n" + text("verified_05"));
    EXPECT_EQ(GLOB::UserPass(), "forgotten"); // the stored credentials stay as they were
    dialogs().choose(dialog, 0);
    EXPECT_EQ(GLOB::passwordRecoverFailed(), "erhalten2");
    settle();
    auto* fresh = active<QuemboHomeView>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->currentState(), "initState02");
}

TEST_F(PasswordResetTest, OneRetryAfterAnUnknownAddress)
{
    startFromTheLoginView();
    type(QString()); // an empty address still asks
    EXPECT_EQ(pendingReset()->query(QStringLiteral("userid")), "");
    web().answerNext(QLatin1String(kRecover), lookup("NOT FOUND"));
    EXPECT_FALSE(busy());
    const auto retry = dialogs().top();
    ASSERT_TRUE(retry);
    EXPECT_EQ(retry->request.title, text("userdata_headline"));
    EXPECT_EQ(retry->request.message, text("userdata_email_wrong") + "\n" + text("userdata_email_wrong01"));
    EXPECT_EQ(retry->labels(), (QStringList{"OK", "Support"}));
    EXPECT_EQ(retry->request.theme, platform::DialogTheme::Unset);

    type(QStringLiteral("rex@example.org"));
    EXPECT_EQ(PasswordReset::userEmail, "rex@example.org");
    EXPECT_EQ(pendingReset()->query(QStringLiteral("userid")), "rex@example.org");
    web().answerNext(QLatin1String(kRecover), lookup("OK"));
    EXPECT_NE(pendingReset()->query(QStringLiteral("password")), QString());
}

TEST_F(PasswordResetTest, AnAddressNobodyKnowsEndsWithTheSupportNotice)
{
    // two unknown addresses, or one and the support option: the same end, a second later
    for (bool secondLookup : {true, false}) {
        SCOPED_TRACE(secondLookup);
        startFromTheLoginView();
        type(QStringLiteral("nobody@example.org"));
        web().answerNext(QLatin1String(kRecover), lookup("NOT FOUND"));
        const int lookups = web().count(QLatin1String(kRecover));
        if (secondLookup) {
            type(QStringLiteral("still@example.org"));
            web().answerNext(QLatin1String(kRecover), lookup("NOT FOUND"));
        } else {
            type(QStringLiteral("x"), 1);
            EXPECT_EQ(web().count(QLatin1String(kRecover)), lookups);
        }
        EXPECT_EQ(GLOB::passwordRecoverFailed(), "falsch");
        EXPECT_TRUE(busy());
        sim().advance(999);
        EXPECT_EQ(dialogs().top(), nullptr);
        sim().advance(1);
        EXPECT_FALSE(busy());
        const auto notice = dialogs().top();
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->request.title, "INFO");
        EXPECT_FALSE(notice->request.cancelable);
        EXPECT_EQ(notice->request.message, text("pw_reset_info01") + "\n" + text("pw_reset_info02"));
        EXPECT_EQ(notice->labels(), (QStringList{text("pw_reset_send"), text("remote_logout02b")}));
        const int mails = sim().opener().mails().size();
        dialogs().choose(notice, secondLookup ? 0 : 1);
        EXPECT_EQ(sim().opener().mails().size() - mails, secondLookup ? 1 : 0);
        settle();
        auto* fresh = active<QuemboHomeView>();
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->currentState(), "initState");
    }
    ASSERT_EQ(sim().opener().mails().size(), 1);
    EXPECT_EQ(sim().opener().mails()[0].first, AppSettings::supportEmail());
    EXPECT_EQ(sim().opener().mails()[0].second, "Passwort Reset, email not recognized");
}

TEST_F(PasswordResetTest, FailuresAndOddRepliesNeverLeaveTheScreenCovered)
{
    struct Case {
        const char* name;
        bool failLookup;
        const char* lookupReply;
        bool failNewPassword;
        bool notice;
        bool afterRetry = false;
    };
    const Case cases[] = {
        {"lookup fails on the network", true, nullptr, false, true},
        {"lookup answers a status of its own", false, "<a><data><status>LOCKED</status></data></a>", false, false},
        // nothing the reset can go on from, and no word from the service either
        {"lookup answers no XML", false, "<html>", false, true},
        {"lookup answers an empty body", false, "", false, true},
        // no account named: no password is set for nobody, and the stored account id stays
        {"lookup answers OK without an account id", false, "<a><data><status>OK</status></data></a>", false, true},
        {"lookup answers OK with an empty account id", false, "<a><data><status>OK</status><uid/></data></a>", false,
         true},
        {"new password fails on the network", false, "<a><data><status>OK</status><uid>5</uid></data></a>", true, true},
        {"the retry's lookup answers OK without an account id", false, "<a><data><status>OK</status></data></a>",
         false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GLOB::setPasswordRecoverFailed(QString());
        GLOB::setUserID(QStringLiteral("7"));
        startFromTheLoginView();
        type(QStringLiteral("rex@example.org"));
        if (c.afterRetry) {
            web().answerNext(QLatin1String(kRecover), lookup("NOT FOUND"));
            type(QStringLiteral("rex@example.com"));
        }
        if (c.failLookup)
            web().fail(pendingReset()->id);
        else
            web().answerNext(QLatin1String(kRecover), c.lookupReply);
        if (c.failNewPassword)
            web().fail(pendingReset()->id);
        EXPECT_FALSE(busy());
        const auto top = dialogs().top();
        if (c.notice) {
            ASSERT_TRUE(top);
            EXPECT_EQ(top->request.message, text("request_failed"));
            dialogs().choose(top, 0);
        } else {
            EXPECT_EQ(top, nullptr);
        }
        EXPECT_NE(GLOB::passwordRecoverFailed(), "erhalten2");
        EXPECT_EQ(web().pending().size(), 0u);
        if (!c.failNewPassword)
            EXPECT_EQ(GLOB::UserID(), "7");
    }
}

TEST_F(PasswordResetTest, WithoutNativeDialogsNothingHappens)
{
    sim().dialogs().setSupported(false);
    PasswordReset::checkUserIDStart();
    EXPECT_EQ(web().all().size(), 0u);
    EXPECT_FALSE(busy());
}

TEST_F(PasswordResetTest, NewPasswordsComeUniformlyFromTheAlphabet)
{
    // position by position: "h" stands twice, the last position is "Z"
    sim().random().queueBelow({0, 3, 7, 22, 23, 32, 33, 58, 1, 2});
    EXPECT_EQ(PasswordReset::createRandomPassword(), "ahhz09AZbc");
    EXPECT_EQ(sim().random().belowCalls(), 10);

    QSet<QChar> seen;
    for (int i = 0; i < 500; ++i) {
        const QString p = PasswordReset::createRandomPassword();
        ASSERT_EQ(p.size(), 10);
        for (QChar c : p) {
            ASSERT_TRUE(kAlphabet.contains(c)) << int(c.unicode());
            seen.insert(c);
        }
    }
    for (QChar never : {QChar('d'), QChar('i'), QChar('l'), QChar('o')})
        EXPECT_FALSE(seen.contains(never));
    EXPECT_EQ(seen.size(), 58); // every distinct character shows up
}

} // namespace
