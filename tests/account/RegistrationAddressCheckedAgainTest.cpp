// The registration's address check sent again while the first is still out (the user corrected
// the address and tapped next again): the answer about the earlier address says nothing.
#include "AccountFixture.h"
#include "account/QuemboHomeView.h"
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kCheck = QStringLiteral("/interfaces/recoverpwd.xml");

class RegistrationAddressCheckedAgainTest : public AccountFixture {};

TEST_F(RegistrationAddressCheckedAgainTest, OnlyTheLastAddressIsChecked)
{
    auto* v = open<QuemboHomeView>();
    tap(v->button_6);
    tap(v->noEN);
    v->username2->setText(QStringLiteral("rex"));
    v->pass2->setText(QStringLiteral("longpassword"));
    for (QLineEdit* pet : {v->dograce, v->dogsex, v->dogname, v->dogage})
        pet->setText(QStringLiteral("x"));
    v->email2->setText(QStringLiteral("taken@example.org"));
    tap(v->button_4);
    v->email2->setText(QStringLiteral("free@example.org"));
    tap(v->button_4);

    std::vector<const platform::SimWebRequests::Request*> checks;
    for (const auto* r : web().pending())
        if (r->path() == kCheck)
            checks.push_back(r);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0]->query(QStringLiteral("userid")), "free@example.org");
    const int alerts = dialogs().createdCount();
    web().answer(checks[0]->id, "<a><data><status>NOT FOUND</status></data></a>");
    EXPECT_EQ(dialogs().createdCount(), alerts) << "no \"registered already\"";
    EXPECT_EQ(requests("/interfaces/registerUser.xml"), 1) << "the trial registration follows";
}

} // namespace
