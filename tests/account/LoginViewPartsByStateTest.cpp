// Which parts of the login view show in which of its states: the start screen's welcome and
// card are its own, the continue button stays below the account question, and below the login
// form only after a password recovery (elsewhere it would lead back to the question).
#include "AccountFixture.h"
#include "account/QuemboHomeView.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class LoginViewPartsByStateTest : public AccountFixture {};

TEST_F(LoginViewPartsByStateTest, EachStateShowsItsOwnParts)
{
    auto* v = open<QuemboHomeView>();
    ASSERT_EQ(v->currentState(), "initState");
    const QList<QPair<const char*, QWidget*>> parts{
        {"welcome", v->findChild<QLabel*>(QStringLiteral("startWelcome"))},
        {"intro", v->findChild<QLabel*>(QStringLiteral("startIntro"))},
        {"card", v->findChild<QWidget*>(QStringLiteral("startScreenBack"))},
        {"continue", v->button_6},
        {"question", v->panel(QStringLiteral("initState1"))},
        {"registration", v->panel(QStringLiteral("initState2"))},
        {"login", v->panel(QStringLiteral("initState02"))},
        {"created", v->panel(QStringLiteral("initState3"))},
        {"logo", v->findChild<QWidget*>(QStringLiteral("logoSpace"))},
    };
    for (const auto& [name, part] : parts)
        ASSERT_TRUE(part) << name;

    const struct {
        const char* state;
        QStringList shown;
    } cases[] = {
        {"inits", {"logo"}},
        {"initState", {"welcome", "intro", "card", "continue", "logo"}},
        {"initState1", {"continue", "question", "logo"}},
        {"initState2", {"registration"}},
        {"initState02", {"login", "logo"}},
        {"initState3", {"created", "logo"}},
        {"initState", {"welcome", "intro", "card", "continue", "logo"}}, // and back
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        v->setCurrentState(QLatin1String(c.state));
        layoutPass();
        QStringList shown;
        for (const auto& [name, part] : parts)
            if (part->isVisible())
                shown << QLatin1String(name);
        EXPECT_EQ(shown, c.shown);
    }

    GLOB::setPasswordRecoverFailed(QStringLiteral("erhalten"));
    v->setCurrentState(QStringLiteral("initState1"));
    v->setCurrentState(QStringLiteral("initState02"));
    layoutPass();
    EXPECT_TRUE(v->button_6->isVisible());
}

} // namespace
