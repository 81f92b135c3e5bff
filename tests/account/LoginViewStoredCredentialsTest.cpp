// The automatic login of a fresh login view runs only with a user name and a password kept on
// the device that both hold text: an empty one kept by an earlier step is none.
#include "AccountFixture.h"
#include "account/QuemboHomeView.h"

namespace {

class LoginViewStoredCredentialsTest : public AccountFixture {};

TEST_F(LoginViewStoredCredentialsTest, OnlyCredentialsWithTextLogInByThemselves)
{
    struct Case {
        const char* name;
        QString storedName; // null: none kept
        QString storedPass;
        bool automatic;
    };
    const Case cases[] = {
        {"both kept", QStringLiteral("rex"), QStringLiteral("pw"), true},
        {"an empty name kept", QStringLiteral(""), QStringLiteral("pw"), false},
        {"an empty password kept", QStringLiteral("rex"), QStringLiteral(""), false},
        {"both kept empty", QStringLiteral(""), QStringLiteral(""), false},
        {"no password kept", QStringLiteral("rex"), QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GLOB::setUserName(c.storedName);
        GLOB::setUserPass(c.storedPass);
        ASSERT_EQ(GLOB::UserName().isNull(), c.storedName.isNull());
        ASSERT_EQ(GLOB::UserPass().isNull(), c.storedPass.isNull());
        const int before = requests("/interfaces/login.xml");
        auto* v = open<QuemboHomeView>();
        EXPECT_EQ(requests("/interfaces/login.xml") - before, c.automatic ? 1 : 0);
        EXPECT_EQ(v->currentState(), c.automatic ? "inits" : "initState");
        if (c.automatic)
            web().answerNext(QStringLiteral("/interfaces/login.xml"), loginReply("Password invalid"));
        settle();
    }
}

} // namespace
