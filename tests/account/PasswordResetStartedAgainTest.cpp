// A password reset started again while the first lookup is still out (the busy overlay takes
// no input, so the login and its reset option can be used meanwhile): only the address typed
// last is looked up, and only its account gets a new password.
#include "AccountFixture.h"
#include "account/PasswordReset.h"
#include "account/QuemboHomeView.h"
#include <QLineEdit>

namespace {

const QString kRecover = QStringLiteral("/interfaces/recoverpwd.xml");

class PasswordResetStartedAgainTest : public AccountFixture {
protected:
    // A refused login on a phone, the reset option of its dialog, and an address typed.
    void resetFor(QuemboHomeView* v, const QString& address)
    {
        v->username02->setText(QStringLiteral("rex"));
        v->pass02->setText(QStringLiteral("forgotten"));
        v->button9_clickHandler();
        web().answerNext(QStringLiteral("/interfaces/login.xml"), loginReply("Password invalid"));
        dialogs().choose(dialogs().top(), 2);
        const auto dialog = dialogs().top();
        ASSERT_TRUE(dialog && dialog->request.field);
        dialogs().choose(dialog, 0, address);
    }
    // The lookups (an address) or the new passwords (an account and a password) still out.
    std::vector<const platform::SimWebRequests::Request*> pending(bool newPasswords)
    {
        std::vector<const platform::SimWebRequests::Request*> found;
        for (const auto* r : web().pending())
            if (r->path() == kRecover && r->query(QStringLiteral("password")).isEmpty() != newPasswords)
                found.push_back(r);
        return found;
    }
};

TEST_F(PasswordResetStartedAgainTest, OnlyTheLastAddressGetsItsAccountANewPassword)
{
    // The first reset's lookup still out, or already answered and its new password on its way.
    for (const bool firstAnswered : {false, true}) {
        SCOPED_TRACE(firstAnswered ? "while the new password is out" : "while the lookup is out");
        auto* v = open<QuemboHomeView>();
        v->button6_clickHandler();
        v->button10_clickHandler();
        resetFor(v, QStringLiteral("old@example.org"));
        if (firstAnswered)
            web().answerNext(kRecover, "<a><data><status>OK</status><uid>5</uid></data></a>");
        resetFor(v, QStringLiteral("new@example.org"));

        const auto lookups = pending(false);
        ASSERT_EQ(lookups.size(), 1u);
        EXPECT_EQ(lookups[0]->query(QStringLiteral("userid")), "new@example.org");
        web().answer(lookups[0]->id, "<a><data><status>OK</status><uid>7</uid></data></a>");
        const auto passwords = pending(true);
        ASSERT_EQ(passwords.size(), 1u);
        EXPECT_EQ(passwords[0]->query(QStringLiteral("userid")), "7");
        web().answer(passwords[0]->id, "<a/>");
        settle();
        while (dialogs().top())
            dialogs().choose(dialogs().top(), 0);
        settle();
    }
}

} // namespace
