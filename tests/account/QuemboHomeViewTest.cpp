// The login view: what a fresh instance does at creation, the login form, the wrong-data
// dialogs and the way back to the main screen.
#include "AccountFixture.h"
#include "account/QuemboHomeView.h"
#include "account/SetupLicenses.h"
#include "core/SettingsStore.h"
#include <QLineEdit>
#include <QPushButton>

namespace {

// Opens the login view on a simulated device, drives it by taps, direct handler calls and prepared
// replies of the login service, and reads back its state, the dialogs and the requests sent.
// Creation depends on values kept outside the view, in GLOB and the settings stores, so they have
// to be set before a view is opened. A login request stays pending until the test answers or fails
// it, and its outcome decides between a dialog, another state of the same view and a new view. The
// automatic login and the login button send the same request but can end differently.
const char* kLogin = "/interfaces/login.xml";

class QuemboHomeViewTest : public AccountFixture {
protected:
    // Sets what a creation needs to log in by itself. The call must come before open, since the
    // view sends that login while it is being opened.
    void storeCredentials()
    {
        GLOB::setUserName(QStringLiteral("rex"));
        GLOB::setUserPass(QStringLiteral("pw"));
    }
    // Writes the flag straight into its settings store, without going through a registration.
    // Store name and key must stay the ones the view's creation reads, or the pending cases turn
    // into ordinary starts.
    void pendingRegistration()
    {
        SettingsStore(QStringLiteral("verification")).setBool(QStringLiteral("verificationNotCompleted"), true);
    }
    // Answers a login request already sent. The result of answerNext is dropped here, so a test
    // that depends on the request being out has to check that itself.
    void refuse(const QByteArray& status) { web().answerNext(QLatin1String(kLogin), loginReply(status)); }
    // Walks from the start screen over the account question to the login form (initState02) by
    // calling the two handlers directly. It expects a start without stored credentials, because
    // otherwise the opening itself would already send a login.
    QuemboHomeView* loginForm()
    {
        auto* v = open<QuemboHomeView>();
        v->button6_clickHandler();
        v->button10_clickHandler();
        return v;
    }
    // Goes through a real tap on the button, so the button's connection is tested along with the
    // handler.
    void typeAndLogin(QuemboHomeView* v, const QString& user, const QString& pass)
    {
        v->username02->setText(user);
        v->pass02->setText(pass);
        tap(v->button_9);
    }
};

TEST_F(QuemboHomeViewTest, CreationChoosesTheFirstStateFromWhatTheDeviceKeeps)
{
    // One row is a set of stored values and the outcome a fresh view must show for it. The rows
    // run in one fixture, so the loop sets all inputs anew and compares counts as differences.
    struct Case {
        const char* name;
        const char* recovery; // null: absent
        bool credentials;
        bool pending;
        const char* state;
        // True when creation itself sends a login request, without a tap.
        bool autoLogin;
        // whether the automatic login's refusal "Password invalid" opens the wrong-data dialog
        bool refusalDialog;
    };
    // The rows fix the precedence. A pending registration beats stored credentials (initState2, no
    // login), yet "erhalten2" beats the pending registration for the state while the login still
    // stays out. "erhalten" counts only together with credentials: without them the start is that
    // of a new installation. "falsch" logs in as well, but behind the start screen instead of
    // inits.
    const Case cases[] = {
        {"new installation", nullptr, false, false, "initState", false, false},
        {"stored credentials", nullptr, true, false, "inits", true, true},
        {"undefined, stored credentials", "undefined", true, false, "inits", true, true},
        {"erhalten, stored credentials", "erhalten", true, false, "initState02", true, false},
        {"erhalten2, stored credentials", "erhalten2", true, false, "initState02", true, false},
        {"erhalten without credentials", "erhalten", false, false, "initState", false, false},
        {"falsch, stored credentials", "falsch", true, false, "initState", true, false},
        {"pending registration wins over credentials", nullptr, true, true, "initState2", false, false},
        {"pending registration after a recovery", "erhalten2", false, true, "initState02", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written for false too, so that a pending row does not leak into the row after it.
        SettingsStore(QStringLiteral("verification")).setBool(QStringLiteral("verificationNotCompleted"), c.pending);
        GLOB::setPasswordRecoverFailed(c.recovery ? QString::fromLatin1(c.recovery) : QString());
        if (c.credentials)
            storeCredentials();
        else
            GLOB::setUserPass(QString());
        // Counted before the view opens, because the automatic login goes out during the opening.
        const int before = requests(kLogin);
        auto* v = open<QuemboHomeView>();
        EXPECT_EQ(v->currentState(), c.state);
        EXPECT_EQ(requests(kLogin) - before, c.autoLogin ? 1 : 0);
        if (c.autoLogin) {
            EXPECT_EQ(web().next(QLatin1String(kLogin))->form("username"), "rex");
            // a recovery under way keeps the refusal of the credentials it left from asking again
            const int dialogsBefore = dialogs().createdCount();
            refuse("Password invalid");
            EXPECT_EQ(dialogs().createdCount() - dialogsBefore, c.refusalDialog ? 1 : 0);
            if (c.refusalDialog)
                EXPECT_EQ(dialogs().top()->request.title, sim().strings().get(QStringLiteral("alert_wrong_user_data01")));
            // A refusal that opens the dialog also moves the view from inits to the login form; a
            // quiet one leaves the state chosen at creation.
            EXPECT_EQ(v->currentState(), c.refusalDialog ? "initState02" : c.state);
        }
    }
}

TEST_F(QuemboHomeViewTest, LanguageComesFromTheFirstPreferredLanguage)
{
    // The language part decides over the region, so "fr-CA" gives fr_FR and "pt-ES" gives pt_BR,
    // with one exception in the table: "en-DE" gives de_DE. An underscore separates as well as a
    // hyphen. Entries after the first are ignored, and an empty list falls back to en_US.
    const QList<QPair<QStringList, const char*>> cases{
        {{"fr-CA", "de-DE"}, "fr_FR"},
        {{"en-DE"}, "de_DE"},
        {{"pt-ES"}, "pt_BR"},
        {{"es_419"}, "es_ES"},
        {{"en-US", "de-DE"}, "en_US"},
        {{}, "en_US"},
    };
    for (const auto& [preferred, language] : cases) {
        SCOPED_TRACE(language);
        GLOB::setLanguage(QStringLiteral("de_DE")); // an earlier choice does not carry over
        sim().device().values().preferredLanguages = preferred;
        auto* v = open<QuemboHomeView>();
        EXPECT_EQ(GLOB::getLanguage(), language);
        // The string table has to move together with the stored language, or the view would show
        // texts of one language while GLOB names another.
        EXPECT_EQ(sim().strings().locale(), language);
        EXPECT_EQ(v->currentState(), "initState");
    }
}

TEST_F(QuemboHomeViewTest, ContinueAsksForAnAccountInTheChosenLanguage)
{
    sim().device().values().preferredLanguages = {QStringLiteral("de-AT")};
    auto* v = open<QuemboHomeView>();
    tap(v->button_6);
    EXPECT_EQ(v->currentState(), "initState1");
    EXPECT_TRUE(v->yesDE->isVisible());
    EXPECT_TRUE(v->noDE->isVisible());
    // Every language has its own pair of answer buttons in the view, and the pair of another
    // language must stay hidden.
    EXPECT_FALSE(v->yesEN->isVisible());
    EXPECT_TRUE(v->button_6->isVisible());
    // The controls were made before the language was chosen; their texts follow it all the same.
    EXPECT_EQ(v->button_6->text(), QStringLiteral("Weiter"));

    tap(v->noDE);
    EXPECT_EQ(v->currentState(), "initState2");
    // Goes back to the question on the same view, so that the other answer can be tried without a
    // second creation.
    v->setCurrentState(QStringLiteral("initState1"));
    const int dismissed = dialogs().dismissedWithoutShowCount();
    tap(v->yesDE);
    EXPECT_EQ(v->currentState(), "initState02");
    EXPECT_EQ(dialogs().dismissedWithoutShowCount(), dismissed + 1); // the soft keyboard closes
    EXPECT_EQ(v->pass02->echoMode(), QLineEdit::Password);
    // The form, made at its first showing, speaks the chosen language too.
    EXPECT_EQ(v->username02->placeholderText(), QStringLiteral("Benutzername"));
    EXPECT_EQ(v->button_9->text(), QStringLiteral("Anmelden"));
}

TEST_F(QuemboHomeViewTest, LoginWithAnEmptyFieldOnlyWarns)
{
    auto* v = loginForm();
    // Set after the form is open, so it cannot influence the creation; it is there to show that
    // the login button resets it.
    GLOB::setPasswordRecoverFailed(QStringLiteral("erhalten"));
    typeAndLogin(v, QStringLiteral("rex"), QString());

    EXPECT_EQ(requests(kLogin), 0);
    const auto alert = dialogs().top();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->request.title, sim().strings().get(QStringLiteral("alert_wrong_user_data01")));
    EXPECT_EQ(alert->request.message, sim().strings().get(QStringLiteral("please_fill_out_all_fields")));
    EXPECT_EQ(alert->labels(), QStringList{"OK"});
    // These values hold although no request was sent. The recovery mark in particular went from
    // "erhalten" to "undefined", so the button resets it even when a field is empty.
    EXPECT_FALSE(GLOB::termsAccepted());
    EXPECT_TRUE(GLOB::firstInstall());
    EXPECT_EQ(GLOB::passwordRecoverFailed(), "undefined");
}

TEST_F(QuemboHomeViewTest, SuccessfulLoginPushesTheMainScreen)
{
    auto* v = loginForm();
    typeAndLogin(v, QStringLiteral("rex"), QStringLiteral("typed-pw"));
    const auto* r = web().next(QLatin1String(kLogin));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->form("password"), "typed-pw");
    // The typed password is in GLOB while the request is still unanswered; storing it does not
    // wait for an accepted login.
    EXPECT_EQ(GLOB::UserPass(), "typed-pw");
    EXPECT_EQ(GLOB::passwordRecoverFailed(), "undefined");

    web().answerNext(QLatin1String(kLogin), loginReply("OK"));
    settle();
    EXPECT_NE(active<SetupLicenses>(), nullptr);
}

TEST_F(QuemboHomeViewTest, EnterInThePasswordFieldLogsInOnlyOnTheLoginForm)
{
    auto* v = open<QuemboHomeView>();
    // The form is made at its first showing; left again, its fields stay.
    v->setCurrentState(QStringLiteral("initState02"));
    v->setCurrentState(QStringLiteral("initState"));
    v->pass02->setText(QStringLiteral("pw"));
    v->username02->setText(QStringLiteral("rex"));
    // Both fields are filled, so the state is the one thing left that can hold the login back
    // here.
    v->pass_keyDownHandler(Qt::Key_Return);
    EXPECT_EQ(requests(kLogin), 0);

    v->setCurrentState(QStringLiteral("initState02"));
    // Emitting the field's signal tests its connection to the handler as well. The single request
    // counted below belongs to this press, as the count was zero before.
    emit v->pass02->returnPressed();
    EXPECT_EQ(requests(kLogin), 1);
    EXPECT_TRUE(GLOB::firstInstall());
    EXPECT_EQ(GLOB::passwordRecoverFailed(), "undefined");
}

TEST_F(QuemboHomeViewTest, OnlyTheTwoExactRefusalsOpenTheWrongDataDialog)
{
    // The status is compared exactly: a trailing blank or a small first letter makes it an
    // ordinary failure without this dialog.
    const QList<QPair<const char*, bool>> cases{
        {"Username unknown", true},   {"Password invalid", true}, {"Password invalid ", false},
        {"password invalid", false},  {"ERROR: other", false},
    };
    for (const auto& [status, dialog] : cases) {
        SCOPED_TRACE(status);
        auto* v = open<QuemboHomeView>();
        v->setCurrentState(QStringLiteral("initState02")); // its form is made at its first showing
        // Leaving the form first makes the effect visible: a refusal with dialog must bring the
        // view back to initState02, while the others leave it at initState1.
        v->setCurrentState(QStringLiteral("initState1"));
        v->username02->setText(QStringLiteral("rex"));
        v->pass02->setText(QStringLiteral("pw"));
        v->button9_clickHandler();
        const int before = dialogs().createdCount();
        refuse(status);
        EXPECT_EQ(dialogs().createdCount() - before, dialog ? 1 : 0);
        EXPECT_EQ(v->currentState(), dialog ? "initState02" : "initState1");
        // Position 2 is the password reset, which keeps the current view. Closing the dialog also
        // keeps it from covering the next row.
        if (dialog)
            dialogs().choose(dialogs().top(), 2);
    }
}

TEST_F(QuemboHomeViewTest, PhoneWrongDataDialogLeadsToTheResetOrToAFreshLoginForm)
{
    auto* v = loginForm();
    typeAndLogin(v, QStringLiteral("rex"), QStringLiteral("bad"));
    refuse("Password invalid");
    auto alert = dialogs().top();
    ASSERT_TRUE(alert);
    EXPECT_FALSE(alert->request.cancelable);
    EXPECT_EQ(alert->request.theme, platform::DialogTheme::DeviceLight);
    ASSERT_EQ(alert->request.options.size(), 3);
    EXPECT_EQ(alert->request.options[2].style, platform::OptionStyle::Cancel);

    // the third option reports 3: the password reset, the view stays
    dialogs().choose(alert, 2);
    EXPECT_EQ(alert->reportedIndex, 3);
    settle();
    EXPECT_EQ(active<QuemboHomeView>(), v);
    EXPECT_EQ(v->currentState(), "initState02");

    // any other option: a new view at the login form, whose automatic login stays quiet
    typeAndLogin(v, QStringLiteral("rex"), QStringLiteral("bad"));
    refuse("Username unknown");
    dialogs().choose(dialogs().top(), 0);
    // This mark is what lets the next creation start at the login form and stay quiet when its
    // automatic login is refused, as in the "erhalten" row of the creation table.
    EXPECT_EQ(GLOB::passwordRecoverFailed(), "erhalten");
    settle();
    auto* fresh = active<QuemboHomeView>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, v);
    EXPECT_EQ(fresh->currentState(), "initState02");
    const int before = dialogs().createdCount();
    // Answers the login that the new view sent by itself with the credentials left over from the
    // refused attempt.
    refuse("Password invalid");
    EXPECT_EQ(dialogs().createdCount(), before);
    EXPECT_EQ(fresh->currentState(), "initState02");
}

TEST_F(QuemboHomeViewTest, TabletWrongDataDialogOffersTheSupportMail)
{
    sim().device().tablet();
    auto* v = loginForm();
    // OK (position 1) comes first and Support (position 0) second. A single mail after both rounds
    // therefore shows that Support wrote it and OK did not.
    for (int option : {1, 0}) {
        typeAndLogin(v, QStringLiteral("rex"), QStringLiteral("bad"));
        refuse("Username unknown");
        auto alert = dialogs().top();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->labels(), (QStringList{"Support", "OK"}));
        EXPECT_EQ(alert->request.theme, platform::DialogTheme::DeviceDefault);
        EXPECT_TRUE(alert->request.message.contains(QStringLiteral("\n\n")));
        dialogs().choose(alert, option);
    }
    ASSERT_EQ(sim().opener().mails().size(), 1);
    EXPECT_EQ(sim().opener().mails()[0].second, "User Data Reset");
    settle();
    // Unlike on the phone, neither option replaces the view, so the user stays on the form.
    EXPECT_EQ(active<QuemboHomeView>(), v);
    EXPECT_EQ(v->currentState(), "initState02");
}

TEST_F(QuemboHomeViewTest, AnAutomaticLoginThatEndsWithoutSuccessShowsTheStartScreen)
{
    storeCredentials();
    auto* v = open<QuemboHomeView>();
    // A status outside the two known refusals ends the automatic login at the start screen, not at
    // the login form.
    refuse("ERROR: account locked");
    EXPECT_EQ(v->currentState(), "initState");

    // after a station view has run, a network failure does not push a new view
    GLOB::homeStationRunning = true;
    storeCredentials();
    v = open<QuemboHomeView>();
    EXPECT_EQ(v->currentState(), "inits");
    web().fail(web().next(QLatin1String(kLogin))->id);
    EXPECT_EQ(v->currentState(), "initState");
    EXPECT_EQ(GLOB::UserName(), "rex");
    const auto notice = dialogs().top();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->request.message, sim().strings().get(QStringLiteral("request_failed")));
}

TEST_F(QuemboHomeViewTest, ANetworkFailureOfTheAutomaticLoginStartsAfresh)
{
    storeCredentials();
    auto* v = open<QuemboHomeView>();
    web().fail(web().next(QLatin1String(kLogin))->id);
    settle();
    auto* fresh = active<QuemboHomeView>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, v);
    EXPECT_EQ(fresh->currentState(), "initState"); // nothing stored to log in with
    EXPECT_TRUE(dialogs().withTitle(QStringLiteral("Internet")));
    // One request in total: the replacement view must not log in by itself, or a lost connection
    // would start view after view.
    EXPECT_EQ(requests(kLogin), 1);
}

TEST_F(QuemboHomeViewTest, ALoginReplyWithoutAStatusSaysTheServiceWasNotReached)
{
    // A body counts as an answer only if it parses and its status has text. The first one contains
    // OK but is cut off, and two others carry a uid; none of them may pass as a login or as a
    // refusal of the user's data.
    const QList<QPair<const char*, QByteArray>> bodies{
        {"malformed XML", "<a><data><status>OK</status>"},
        {"an HTML error page", "<html><body><h1>502 Bad Gateway</h1></body></html>"},
        {"an empty body", ""},
        {"data without a status", "<a><data><uid>7</uid></data></a>"},
        {"an empty status", "<a><data><status></status><uid>7</uid></data></a>"},
    };
    for (const auto& [name, body] : bodies) {
        for (bool automatic : {true, false}) {
            SCOPED_TRACE(name);
            SCOPED_TRACE(automatic ? "automatic login" : "login button");
            QuemboHomeView* v = nullptr;
            if (automatic) {
                storeCredentials();
                v = open<QuemboHomeView>();
            } else {
                // The automatic round leaves a password behind. Without clearing it, opening the
                // form would send a login of its own and disturb the counts.
                GLOB::setUserPass(QString());
                v = loginForm();
                typeAndLogin(v, QStringLiteral("rex"), QStringLiteral("pw"));
            }
            const int before = dialogs().createdCount();
            web().answerNext(QLatin1String(kLogin), body);
            settle();
            EXPECT_EQ(dialogs().createdCount(), before + 1);
            const auto notice = dialogs().top();
            ASSERT_TRUE(notice);
            EXPECT_EQ(notice->request.message, sim().strings().get(QStringLiteral("request_failed")));
            EXPECT_EQ(active<QuemboHomeView>(), v);
            // the user can go on: the start screen, or the form still filled in
            EXPECT_EQ(v->currentState(), automatic ? "initState" : "initState02");
            dialogs().choose(notice, 0);
        }
    }
}

TEST_F(QuemboHomeViewTest, AfterTheInternetWarningALoginWithoutAnAnswerStillSaysSoAndALaterOneWorks)
{
    auto* v = loginForm();
    typeAndLogin(v, QStringLiteral("rex"), QStringLiteral("pw"));
    // The first failure brings the "Internet" warning and a new view; the failures further down
    // must keep that new view.
    web().fail(web().next(QLatin1String(kLogin))->id);
    settle();
    const auto internet = dialogs().withTitle(QStringLiteral("Internet"));
    ASSERT_TRUE(internet);
    EXPECT_EQ(dialogs().top(), internet) << "the warning alone says it the first time";
    dialogs().choose(internet, 0);

    auto* fresh = active<QuemboHomeView>();
    ASSERT_NE(fresh, nullptr);
    fresh->button6_clickHandler();
    fresh->button10_clickHandler();
    // Two rounds, because the notice has to come for every later failure and not just for the
    // first one after the warning.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        typeAndLogin(fresh, QStringLiteral("rex"), QStringLiteral("pw"));
        web().fail(web().next(QLatin1String(kLogin))->id);
        settle();
        const auto notice = dialogs().top();
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->request.message, sim().strings().get(QStringLiteral("request_failed")));
        EXPECT_EQ(active<QuemboHomeView>(), fresh);
        EXPECT_EQ(fresh->currentState(), "initState02");
        dialogs().choose(notice, 0);
    }
    int warnings = 0;
    // Runs over the dialogs already closed as well, so a second warning would be found even though
    // the first was answered long ago.
    for (const auto& d : dialogs().all())
        warnings += d->request.title == QLatin1String("Internet");
    EXPECT_EQ(warnings, 1);

    typeAndLogin(fresh, QStringLiteral("rex"), QStringLiteral("pw"));
    web().answerNext(QLatin1String(kLogin), loginReply("OK"));
    settle();
    EXPECT_NE(active<SetupLicenses>(), nullptr);
}

TEST_F(QuemboHomeViewTest, ReturningToTheForegroundRestoresTheScreen)
{
    open<QuemboHomeView>();
    // An activation with no deactivation before it, as at the start of the app, has nothing to
    // restore.
    sim().appState().activate();
    EXPECT_EQ(sim().appState().restoreScreenCalls(), 0);
    sim().appState().deactivate();
    sim().appState().activate();
    // A second activation in a row must not restore again; one trip to the background gives one
    // restore.
    sim().appState().activate();
    EXPECT_EQ(sim().appState().restoreScreenCalls(), 1);
}

TEST_F(QuemboHomeViewTest, PanelsTakeTheirShareOfTheWidth)
{
    for (bool phone : {true, false}) {
        phone ? sim().device().phone() : sim().device().tablet();
        // The window has to take the new device's size before the view opens, because the panel's
        // width is compared with the width of that view.
        window().followStage();
        auto* v = open<QuemboHomeView>();
        // The share is cut to whole pixels, not rounded: a phone view 1085 wide gives 976.5 and so
        // a panel of 976.
        EXPECT_EQ(v->panel(QStringLiteral("initState02"))->width(), int(v->width() * (phone ? 0.9 : 0.6)));
    }
}

} // namespace
