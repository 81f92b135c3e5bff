// The registration inside the login view: the checks of the form, the trial registration, the
// code mailed and typed, the final registration, the account-created screen, and a registration
// that waits for its code across a restart.
#include "AccountFixture.h"
#include "account/EmailSyntaxCheck.h"
#include "account/PendingRegistrationStore.h"
#include "account/QuemboHomeView.h"
#include "account/SetupLicenses.h"
#include "account/VerificationCodeCreation.h"
#include "core/AppSettings.h"
#include "core/SettingsStore.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Runs the registration form of the login view against simulated web replies, dialogs and storage.
// The next button starts a chain in which each reply releases the following request: address
// check, trial registration, code mail, then the code dialog. The right code sends the final
// registration, whose acceptance shows the account-created screen and its finish button. From the
// code dialog on, the entries are also kept in storage, so a later view can resume or abandon the
// registration. Requests pile up over the views of a test, so several tests compare counts before
// and after a step.
const char* kCheck = "/interfaces/recoverpwd.xml";
// Trial and final registration share this path. A count of 1 after the code dialog is therefore
// the trial alone, and the final registration makes it 2.
const char* kRegister = "/interfaces/registerUser.xml";
const char* kCodeMail = "/validierung/verify.php";
const char* kDataMail = "/validierung/userdata.php";
const char* kLogin = "/interfaces/login.xml";

struct Form {
    // The "&" and "+" are deliberate test data: put into a URL unescaped, "&" would end the
    // parameter and "+" could be read as a blank. The address below carries them for the same
    // reason.
    QString name = QStringLiteral("rex&co+1");
    QString pass = QStringLiteral("longpassword");
    QString email = QStringLiteral("a+b&c@example.org");
    QString petType = QStringLiteral("dog");
    QString petRace = QStringLiteral("collie");
    QString petName = QStringLiteral("Bello");
    QString petAge = QStringLiteral("3");
};

class RegistrationTest : public AccountFixture {
protected:
    // The six numbers become the digits of the code, giving "004097". They are queued in the
    // constructor so that they are ready when a view draws its code, and the leading zeros show up
    // any place that treats the code as a number.
    RegistrationTest() { sim().random().queueBelow({0, 0, 4, 0, 9, 7}); }

    QString text(const char* key) { return sim().strings().get(QLatin1String(key)); }

    // Needs a start that ends at the start screen, so nothing may be stored that logs in or
    // resumes a registration.
    QuemboHomeView* openForm(const Form& f = {})
    {
        auto* v = open<QuemboHomeView>();
        tap(v->button_6);
        // The visible "no" button is the one of the chosen language, so the same helper works for
        // every device language a test sets.
        for (QPushButton* no : {v->noDE, v->noFR, v->noPT, v->noES, v->noEN})
            if (no->isVisible())
                tap(no);
        fill(v, f);
        return v;
    }
    static void fill(QuemboHomeView* v, const Form& f)
    {
        v->username2->setText(f.name);
        v->pass2->setText(f.pass);
        v->email2->setText(f.email);
        // The names of these two fields do not match their content: dograce takes the kind of
        // animal ("dog") and dogsex the breed ("collie"). The request uses the same names, so its
        // dogsex carries the breed too.
        v->dograce->setText(f.petType);
        v->dogsex->setText(f.petRace);
        v->dogname->setText(f.petName);
        v->dogage->setText(f.petAge);
    }
    static QByteArray lookup(const QByteArray& status)
    {
        return "<a><data><status>" + status + "</status><uid>9</uid></data></a>";
    }
    // An accepted registration names the account's address, as the service does.
    static QByteArray accepted()
    {
        // The reply is XML, so the address has its "&" written as an entity and must come back as
        // a plain "&" on the account-created screen.
        return "<a><data><status>OK</status><uid>7</uid><devkey>k</devkey><devid>d</devid>"
               "<email>a+b&amp;c@example.org</email></data></a>";
    }
    // The status stands directly under the root here, without the data element that the replies of
    // the other services have.
    static QByteArray mailReply(const QByteArray& status) { return "<a><status>" + status + "</status></a>"; }

    // From the next button to the open code dialog.
    platform::SimNativeDialogs::AlertRef reachCodeDialog(QuemboHomeView* v)
    {
        // The order is fixed, since each request goes out only on the reply before it. The trial
        // is meant to end in exactly this refusal: it is the status on which the code is mailed,
        // whereas an accepted trial is not acted on.
        tap(v->button_4);
        EXPECT_TRUE(web().answerNext(QLatin1String(kCheck), lookup("NOT FOUND")));
        EXPECT_TRUE(web().answerNext(QLatin1String(kRegister), loginReply("ERROR: This email address has been already registered")));
        EXPECT_TRUE(web().answerNext(QLatin1String(kCodeMail), mailReply("OK")));
        return dialogs().top();
    }
    bool busy() const { return GLOB::run.busy != nullptr; }
    // Returns the names in the order of the URL, so a comparison covers missing, extra and
    // reordered parameters at once.
    static QStringList queryKeys(const QString& url)
    {
        QStringList keys;
        for (const auto& [key, value] : QUrlQuery(QUrl(url)).queryItems())
            keys << key;
        return keys;
    }
    // Each option as its label, its style and the index it reports.
    struct Option {
        QString label;
        platform::OptionStyle style;
        int index;
        // Comparing two lists of options needs this equality; it covers label, style and index.
        bool operator==(const Option&) const = default;
    };
    static QList<Option> options(const platform::SimNativeDialogs::AlertRef& alert)
    {
        QList<Option> out;
        for (int i = 0; i < alert->request.options.size(); ++i) {
            const auto& o = alert->request.options[i];
            // The reported index comes from the whole option list and not simply from the
            // position. In the code dialog the options at positions 0, 1 and 2 report 2, 3 and 1.
            out.append({o.label, o.style, platform::optionIndex(alert->request.options, i)});
        }
        return out;
    }
    void pressKey(QWidget* target, int key)
    {
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }
};

TEST_F(RegistrationTest, TheWholeRoadFromTheFormToTheMainScreen)
{
    auto* v = openForm();
    EXPECT_EQ(v->currentState(), "initState2");
    EXPECT_EQ(v->pass2->echoMode(), QLineEdit::Password);
    // The code exists as soon as the form is open, well before any mail is sent.
    EXPECT_EQ(PendingRegistrationStore::verificationCode(), "004097");

    // the address check carries the typed address unchanged
    tap(v->button_4);
    const auto* check = web().next(QLatin1String(kCheck));
    ASSERT_NE(check, nullptr);
    // The request is a POST, yet the address travels in the query and the form body stays empty.
    EXPECT_TRUE(check->isPost());
    EXPECT_EQ(check->query(QStringLiteral("userid")), "a+b&c@example.org");
    EXPECT_TRUE(check->request.form.isEmpty());
    EXPECT_TRUE(busy());
    web().answerNext(QLatin1String(kCheck), lookup("NOT FOUND"));
    EXPECT_TRUE(VerificationCodeCreation::emailOfUserNotExisting);

    // the trial registration goes out with the support address
    const auto* trial = web().next(QLatin1String(kRegister));
    ASSERT_NE(trial, nullptr);
    // The trial uses the support address in place of the typed one. The typed address reaches the
    // register service only after the code has been confirmed.
    EXPECT_EQ(trial->form("email"), AppSettings::supportEmail());
    EXPECT_EQ(trial->form("username"), "rex&co+1");
    EXPECT_EQ(trial->form("phonenumber"), "000-000-000");
    EXPECT_EQ(trial->form("language"), "en_US");
    EXPECT_EQ(trial->form("dogage"), "3");
    web().answerNext(QLatin1String(kRegister), loginReply("ERROR: This email address has been already registered"));
    EXPECT_TRUE(GLOB::UserName().isNull()); // the trial stores nothing

    // the stored code is mailed to the typed address
    const auto* mail = web().next(QLatin1String(kCodeMail));
    ASSERT_NE(mail, nullptr);
    EXPECT_FALSE(mail->isPost());
    // This list also pins the order of the parameters, not just their presence.
    EXPECT_EQ(queryKeys(mail->url()), (QStringList{"secret", "email", "user", "lang", "code"}));
    EXPECT_EQ(mail->query(QStringLiteral("secret")), AppSettings::mailSecret());
    EXPECT_EQ(mail->query(QStringLiteral("email")), "a+b&c@example.org");
    EXPECT_EQ(mail->query(QStringLiteral("user")), "rex&co+1");
    EXPECT_EQ(mail->query(QStringLiteral("code")), "004097");
    web().answerNext(QLatin1String(kCodeMail), mailReply("OK"));
    // The overlay stays up over the whole chain and falls with the mail's reply, before the user
    // has to type the code.
    EXPECT_FALSE(busy());

    // the code dialog, with the registration kept for a restart
    auto code = dialogs().top();
    ASSERT_TRUE(code);
    EXPECT_EQ(code->request.title, text("verify_email01"));
    EXPECT_TRUE(code->request.message.startsWith(text("verify_email02") + " a+b&c@example.org\n"));
    EXPECT_TRUE(code->request.message.contains("\"" + text("verify_email05") + "\""));
    EXPECT_FALSE(code->request.cancelable);
    ASSERT_TRUE(code->request.field);
    EXPECT_EQ(code->request.field->keyboard, platform::KeyboardKind::NumberPad);
    EXPECT_EQ(code->request.field->placeholder, text("verify_email07"));
    // The positive option stands last but reports 1. Code that takes the position for the index
    // would treat "send again" as OK.
    EXPECT_EQ(options(code), (QList<Option>{{text("verify_email05"), platform::OptionStyle::Neutral, 2},
                                            {"Support", platform::OptionStyle::Destructive, 3},
                                            {"OK", platform::OptionStyle::Positive, 1}}));
    EXPECT_TRUE(PendingRegistrationStore::verificationNotCompleted());
    EXPECT_EQ(PendingRegistrationStore::sharedUserEmail(), "a+b&c@example.org");
    EXPECT_EQ(PendingRegistrationStore::sharedUserPetName(), "Bello");
    // The password goes to the credential storage, unlike the other entries; the check below makes
    // sure that no copy lands in the plain settings store.
    EXPECT_EQ(sim().credentials().read(QStringLiteral("sharedUserPass")), "longpassword");
    EXPECT_FALSE(sim().stores().open(QStringLiteral("verification")).get(QStringLiteral("sharedUserPass")));

    // the code matches only exactly, leading zeros included
    for (const char* wrong : {"4097", " 004097", "004097 ", "004098"}) {
        SCOPED_TRACE(wrong);
        dialogs().choose(code, QStringLiteral("OK"), QString::fromLatin1(wrong));
        code = dialogs().top();
        ASSERT_TRUE(code);
        EXPECT_EQ(code->request.title, text("verify_email01"));
        EXPECT_EQ(web().count(QLatin1String(kRegister)), 1);
    }
    dialogs().choose(code, QStringLiteral("OK"), QStringLiteral("004097"));
    // The pending mark falls as soon as the code matches, before the final registration has been
    // answered.
    EXPECT_FALSE(PendingRegistrationStore::verificationNotCompleted());

    // the final registration carries the typed address and stores the credentials
    const auto* final = web().next(QLatin1String(kRegister));
    ASSERT_NE(final, nullptr);
    EXPECT_EQ(final->form("email"), "a+b&c@example.org");
    EXPECT_EQ(final->form("password"), "longpassword");
    // The name is already stored while the final registration is still open, in contrast to the
    // trial above.
    EXPECT_EQ(GLOB::UserName(), "rex&co+1");
    web().answerNext(QLatin1String(kRegister), accepted());
    EXPECT_EQ(v->currentState(), "initState3");
    EXPECT_EQ(v->username3->text(), "rex&co+1");
    // The screen shows one bullet per character: "longpassword" has 12.
    EXPECT_EQ(v->pass3->text(), QString(12, QChar(0x2022)));
    EXPECT_EQ(v->email3->text(), "a+b&c@example.org");
    EXPECT_TRUE(v->homeEN->isVisible());
    EXPECT_FALSE(v->homeDE->isVisible());

    // the finish logs in, mails the account data and records the sign-up
    GLOB::setTermsAccepted(true);
    // Drops the events recorded so far, because the finish must add exactly one.
    sim().analytics().clear();
    tap(v->homeEN);
    // The finish sends this login and the data mail together; neither waits for the other's reply.
    const auto* login = web().next(QLatin1String(kLogin));
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->form("username"), "rex&co+1");
    EXPECT_EQ(login->form("password"), "longpassword");
    EXPECT_FALSE(GLOB::termsAccepted());
    const auto* data = web().next(QLatin1String(kDataMail));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(queryKeys(data->url()), (QStringList{"secret", "email", "lang", "user", "user_email", "password",
                                                   "pettype", "petrace", "petname", "petage"}));
    EXPECT_EQ(data->query(QStringLiteral("user")), "rex&co+1");
    EXPECT_EQ(data->query(QStringLiteral("user_email")), "a+b&c@example.org");
    EXPECT_EQ(data->query(QStringLiteral("petrace")), "collie");
    const auto events = sim().analytics().events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].param(QString::fromLatin1(platform::IAnalytics::ParamItemName)), "New_Android_User");

    // The mail's reply must leave the collected entries in place.
    web().answerNext(QLatin1String(kDataMail), mailReply("OK"));
    EXPECT_TRUE(VerificationCodeCreation::userData.has_value());
    web().answerNext(QLatin1String(kLogin), loginReply("OK"));
    settle();
    EXPECT_NE(active<SetupLicenses>(), nullptr);
}

TEST_F(RegistrationTest, TheAccountCreatedScreenInTheUsersLanguage)
{
    sim().device().values().preferredLanguages = {QStringLiteral("es-MX")};
    auto* v = openForm();
    // The helper is the inner call, so the whole chain runs to the open dialog before the code is
    // typed into it.
    dialogs().choose(reachCodeDialog(v), QStringLiteral("OK"), QStringLiteral("004097"));
    ASSERT_NE(web().next(QLatin1String(kRegister)), nullptr);
    // The service gets the app's language, not the device's: "es-MX" has become es_ES.
    EXPECT_EQ(web().next(QLatin1String(kRegister))->form("language"), "es_ES");
    web().answerNext(QLatin1String(kRegister), accepted());
    EXPECT_TRUE(v->homeES->isVisible());
    EXPECT_FALSE(v->homeEN->isVisible());
}

// The code dialog puts the option to send again, in quotes, straight after the text that
// points to it.
struct SendAgainLine {
    const char* preferred;
    const char* line;
};
// googletest finds this overload by its name and prints the language on a failure instead of the
// raw bytes of the struct.
void PrintTo(const SendAgainLine& s, std::ostream* os) { *os << s.preferred; }
class RegistrationSendAgainLine : public RegistrationTest, public ::testing::WithParamInterface<SendAgainLine> {};

TEST_P(RegistrationSendAgainLine, NamesTheOptionAsAPhrase)
{
    sim().device().values().preferredLanguages = {QLatin1String(GetParam().preferred)};
    auto code = reachCodeDialog(openForm());
    ASSERT_TRUE(code);
    // Takes the second line of the message. value returns an empty string if there is none, so a
    // shorter message fails the comparison instead of ending the run.
    EXPECT_EQ(code->request.message.split(QLatin1Char('\n')).value(1).toStdString(), GetParam().line);
}

// The last argument names the cases by the first two letters, such as "pt" for "pt-BR". googletest
// wants unique names, so a second variant of a language would need a longer one.
INSTANTIATE_TEST_SUITE_P(Languages, RegistrationSendAgainLine,
                         ::testing::Values(SendAgainLine{"en-US", "No mail? Tap: \"Send again\""},
                                           SendAgainLine{"de-DE", "Keine E-Mail? Tippen Sie auf: \"Erneut senden\""},
                                           SendAgainLine{"fr-FR", "Pas d'e-mail ? Touchez : \"Renvoyer\""},
                                           SendAgainLine{"es-ES", "¿No le llegó el correo? Pulse: \"Enviar de nuevo\""},
                                           SendAgainLine{"pt-BR", "Não recebeu? Toque em: \"Enviar de novo\""}),
                         [](const auto& info) { return std::string(info.param.preferred).substr(0, 2); });

TEST_F(RegistrationTest, TheAddressIsCheckedForItsFormAndAgainstTheService)
{
    // A row gives the typed address, the service's reply and what must follow. The rows share one
    // simulated web service, hence the counts taken before the tap.
    struct Case {
        const char* name;
        const char* email;
        // Null and empty differ: null means the address fails on the device and no request is
        // sent, while empty stands for a reply whose data has no status.
        const char* reply; // null: no request expected
        bool infoAlert;
        bool goesOn;
    };
    const Case cases[] = {
        {"no at sign", "rex.example.org", nullptr, false, false},
        {"registered already", "rex@example.org", "OK", true, false},
        {"a reply without status", "rex@example.org", "", false, false},
        {"not xml", "rex@example.org", "<html>oops", false, false},
        {"free", "rex@example.org", "NOT FOUND", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form f;
        f.email = QString::fromLatin1(c.email);
        auto* v = openForm(f);
        const int alerts = dialogs().createdCount();
        const int checks = web().count(QLatin1String(kCheck));
        const int trials = web().count(QLatin1String(kRegister));
        tap(v->button_4);
        if (!c.reply) {
            EXPECT_EQ(web().count(QLatin1String(kCheck)), checks);
            const auto alert = dialogs().top();
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->request.title, "INFO");
            // The message is the general text, a line break and the precise fault in brackets;
            // this row must name the missing at sign.
            EXPECT_TRUE(alert->request.message.startsWith(text("alert_email_wrong") + "\n("));
            EXPECT_TRUE(alert->request.message.endsWith(text("email_fault_at") + ")"));
            dialogs().choose(alert, 0);
            continue;
        }
        // Three ways to build the body. Text beginning with "<" is sent as it stands, so
        // "<html>oops" stays broken. Other text is wrapped as a status, as for "NOT FOUND", and
        // the empty string becomes data without one.
        const QByteArray body = QByteArray(c.reply).startsWith('<') ? QByteArray(c.reply)
                                : *c.reply ? lookup(c.reply) : QByteArray("<a><data/></a>");
        ASSERT_TRUE(web().answerNext(QLatin1String(kCheck), body));
        EXPECT_EQ(busy(), c.goesOn); // lowered by the reply, raised again by the trial
        EXPECT_EQ(web().count(QLatin1String(kRegister)) - trials, c.goesOn ? 1 : 0);
        if (c.infoAlert) {
            const auto alert = dialogs().top();
            ASSERT_TRUE(alert);
            // This title is spelled "Info", while the refusal of a malformed address above uses
            // "INFO".
            EXPECT_EQ(alert->request.title, "Info");
            EXPECT_EQ(alert->request.message, text("alert_email_existing"));
            dialogs().choose(alert, 0);
        } else {
            EXPECT_EQ(dialogs().createdCount() - alerts, 0);
        }
        // Ends the trial that is still out, so the next row does not begin with a pending
        // registration request or a raised overlay.
        if (c.goesOn)
            web().answerNext(QLatin1String(kRegister), loginReply("ERROR: other"));
    }
}

TEST_F(RegistrationTest, EmailSyntaxFaults)
{
    // The second value is the key of the expected text, null for a valid address. A second at sign
    // counts as an at-sign fault, dots at the edge or in a row are a local or domain fault
    // depending on their side, and an ending with a digit such as "o1" is refused.
    const QList<QPair<const char*, const char*>> cases{
        {"rex@example.org", nullptr},     {"r.e+x_1@mail.example.co", nullptr},
        {"", "email_fault_empty"},        {"rex @example.org", "email_fault_blank"},
        {"rex", "email_fault_at"},        {"a@b@example.org", "email_fault_at"},
        {"@example.org", "email_fault_local"}, {"rex.@example.org", "email_fault_local"},
        {"r..x@example.org", "email_fault_local"}, {"rex@example", "email_fault_domain"},
        {"rex@-x.org", "email_fault_domain"},  {"rex@example.o1", "email_fault_domain"},
        {"rex@example..org", "email_fault_domain"},
    };
    for (const auto& [address, key] : cases) {
        SCOPED_TRACE(address);
        // The result is the text in the user's language and not a key; a null string means that
        // nothing was found.
        const QString fault = EmailSyntaxCheck::firstFault(QString::fromLatin1(address));
        if (key)
            EXPECT_EQ(fault, text(key));
        else
            EXPECT_TRUE(fault.isNull());
    }
}

TEST_F(RegistrationTest, EachEmptyPetFieldOpensItsRefusalTheLastOnTop)
{
    // The first and the last pet field are emptied, so that both refusals appear and their order
    // can be seen.
    Form f;
    f.petType.clear();
    f.petAge.clear();
    auto* v = openForm(f);
    tap(v->button_4);
    web().answerNext(QLatin1String(kCheck), lookup("NOT FOUND"));
    // The pet fields are checked after the address reply and before the trial, so an incomplete
    // form costs one request and no registration.
    EXPECT_EQ(web().count(QLatin1String(kRegister)), 0);
    const auto open = dialogs().open();
    // The list runs from the oldest dialog to the newest, so index 1 is the one the user sees on
    // top.
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0]->request.message, text("pet_please_enter") + "\n" + text("your_pet") + "\n" + text("your_pet01"));
    EXPECT_EQ(open[1]->request.message, text("pet_please_enter") + "\n" + text("pet_age"));
    EXPECT_EQ(open[1]->labels(), QStringList{"Ok"});
}

TEST_F(RegistrationTest, TrialRefusalsTellWhatToMend)
{
    // Null stands for a status that opens no dialog. Three refusals have a text of their own; the
    // rest end the chain silently, without a code mail.
    const QList<QPair<const char*, const char*>> cases{
        {"ERROR: username not available", "alert_username_existing"},
        {"ERROR: username empty", "alert_username_empty"},
        {"ERROR: minimum password length: 8 characters", "alert_password_length"},
        {"ERROR: something else", nullptr},
        {"OK", nullptr}, // an accepted trial is not acted on
    };
    for (const auto& [status, key] : cases) {
        SCOPED_TRACE(status);
        auto* v = openForm();
        tap(v->button_4);
        web().answerNext(QLatin1String(kCheck), lookup("NOT FOUND"));
        const int alerts = dialogs().createdCount();
        web().answerNext(QLatin1String(kRegister), loginReply(status));
        EXPECT_EQ(web().count(QLatin1String(kCodeMail)), 0);
        if (!key) {
            EXPECT_EQ(dialogs().top(), nullptr);
            continue;
        }
        const auto alert = dialogs().top();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->request.title, "INFO");
        EXPECT_EQ(alert->request.message, text(key));
        EXPECT_GT(dialogs().createdCount(), alerts);
        dialogs().choose(alert, 0);
        EXPECT_EQ(v->currentState(), "initState2");
    }
}

TEST_F(RegistrationTest, TheCodeDialogSendsAgainOrWritesToSupport)
{
    auto* v = openForm();
    auto code = reachCodeDialog(v);
    ASSERT_TRUE(code);

    // sending again mails the same code; only an "OK" reply reopens the dialog
    dialogs().choose(code, text("verify_email05"));
    // Two mails: the one from the first pass and the one just requested.
    ASSERT_EQ(web().count(QLatin1String(kCodeMail)), 2);
    EXPECT_EQ(web().next(QLatin1String(kCodeMail))->query(QStringLiteral("code")), "004097");
    web().answerNext(QLatin1String(kCodeMail), mailReply("ERROR"));
    // A reply other than "OK" leaves the user on the form without the dialog, so the next button
    // has to lead back to it.
    EXPECT_EQ(dialogs().top(), nullptr);
    tap(v->button_4); // the form still works: the whole sequence again, with the same code
    // The helper taps next once more. A repeated address check takes the place of the one still
    // out, so a single answer carries the chain on.
    reachCodeDialog(v);
    // The last request sent is the code mail. Its code must not be drawn anew, or the mail the
    // user already has would stop working.
    EXPECT_EQ(web().all().back().query(QStringLiteral("code")), "004097");
    code = dialogs().top();
    dialogs().choose(code, text("verify_email05"));
    web().answerNext(QLatin1String(kCodeMail), mailReply("OK"));
    code = dialogs().top();
    ASSERT_TRUE(code);

    // support: a mail, no dialog, the registration stays pending
    dialogs().choose(code, QStringLiteral("Support"));
    ASSERT_EQ(sim().opener().mails().size(), 1);
    EXPECT_EQ(sim().opener().mails()[0].first, AppSettings::supportEmail());
    EXPECT_EQ(sim().opener().mails()[0].second, "Verification Code not received");
    EXPECT_EQ(dialogs().top(), nullptr);
    // Writing to support does not give up the registration, so a later start still asks for the
    // code.
    EXPECT_TRUE(PendingRegistrationStore::verificationNotCompleted());
}

TEST_F(RegistrationTest, ARefusedFinalRegistrationSaysWhyAndLeavesTheFormUsable)
{
    auto* v = openForm();
    dialogs().choose(reachCodeDialog(v), QStringLiteral("OK"), QStringLiteral("004097"));
    web().answerNext(QLatin1String(kRegister), loginReply("ERROR: username not available"));
    EXPECT_EQ(v->currentState(), "initState2");
    // The code was right, so the registration no longer counts as pending even though the service
    // refused it; a later start does not ask for the code again.
    EXPECT_FALSE(PendingRegistrationStore::verificationNotCompleted());
    auto alert = dialogs().top();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->request.message, text("alert_username_existing"));
    dialogs().choose(alert, 0);

    // an unexplained refusal still says something
    dialogs().choose(reachCodeDialog(v), QStringLiteral("OK"), QStringLiteral("004097"));
    web().answerNext(QLatin1String(kRegister), "<html>");
    alert = dialogs().top();
    ASSERT_TRUE(alert);
    // A body without a readable status gives no reason to show, so a general text takes its place.
    EXPECT_EQ(alert->request.message, text("registration_refused"));
    EXPECT_TRUE(v->firstLoginData->isVisible());
}

TEST_F(RegistrationTest, RequestsThatNeverAnswerLowerTheOverlayAndSaySo)
{
    // The path names the request that fails in this round; the ones before it in the chain are
    // answered so that it goes out. For the register path this is the trial.
    for (const char* path : {kCheck, kRegister, kCodeMail}) {
        SCOPED_TRACE(path);
        auto* v = openForm();
        tap(v->button_4);
        if (QLatin1String(path) != QLatin1String(kCheck))
            web().answerNext(QLatin1String(kCheck), lookup("NOT FOUND"));
        if (QLatin1String(path) == QLatin1String(kCodeMail))
            web().answerNext(QLatin1String(kRegister), loginReply("ERROR: This email address has been already registered"));
        // Makes sure that the overlay was up, or the check after the failure would prove nothing.
        ASSERT_TRUE(busy());
        web().fail(web().next(QLatin1String(path))->id);
        EXPECT_FALSE(busy());
        const auto notice = dialogs().top();
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->request.message, text("request_failed"));
        dialogs().choose(notice, 0);
        EXPECT_EQ(v->currentState(), "initState2");
    }
}

TEST_F(RegistrationTest, TheKeyPressAfterSendingIsSwallowedOnce)
{
    auto* v = openForm();
    v->dogage->setFocus();
    pressKey(v->dogage, Qt::Key_Return); // Enter in the pet age acts as the next button
    ASSERT_EQ(web().count(QLatin1String(kCheck)), 1);
    web().answerNext(QLatin1String(kCheck), lookup("NOT FOUND"));
    ASSERT_EQ(web().count(QLatin1String(kRegister)), 1);

    // The first key press after the trial has gone out is consumed without effect, so the Enter
    // that sent the form cannot send it twice. The press after it works again and raises the count
    // to 2.
    pressKey(v->dogage, Qt::Key_Return);
    EXPECT_EQ(web().count(QLatin1String(kCheck)), 1);
    pressKey(v->dogage, Qt::Key_Return);
    EXPECT_EQ(web().count(QLatin1String(kCheck)), 2);
}

TEST_F(RegistrationTest, TheFormMakesRoomForTheKeyboardByScreenSize)
{
    struct Case {
        bool phone;
        int dpi; // with a 1080x2220 stage: diagonal = 2468.7 / dpi
        // The share of the view's height that the form keeps while a field is being edited.
        double group;
    };
    // The share grows with the diagonal in inches. The steps lie between 5.795 and 5.88 (0.45 to
    // 0.55) and between 5.88 and 6.007 (0.55 to 0.65). A tablet stays at 0.45 however large it is.
    const Case cases[] = {
        {true, 480, 0.45},  // 5.14 in
        {true, 426, 0.45},  // 5.795 in
        {true, 420, 0.55},  // 5.88 in
        {true, 411, 0.65},  // 6.007 in
        {true, 400, 0.65},  // 6.17 in
        {false, 320, 0.45}, // a tablet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        c.phone ? sim().device().phone() : sim().device().tablet();
        // The density is set for phones only; on the tablet row the number serves just as a label
        // in the trace.
        if (c.phone)
            sim().device().values().densityDpi = c.dpi;
        window().followStage();
        auto* v = openForm();
        const int h = v->height();
        // Without the keyboard the form takes 0.8 of the height inside a scroller of full height.
        // Both values are cut to whole pixels.
        EXPECT_EQ(v->firstLoginData->height(), int(h * 0.8));
        EXPECT_EQ(v->firstLoginDataScroller->height(), int(h * 1.0));
        // Touching a field shrinks form and scroller together, and Enter in the call further down
        // gives both their height back.
        v->dogname_clickHandler();
        EXPECT_EQ(v->firstLoginData->height(), int(h * c.group));
        EXPECT_EQ(v->firstLoginDataScroller->height(), int(h * 0.9));
        v->viewAllFieldsListener(Qt::Key_Enter);
        EXPECT_EQ(v->firstLoginData->height(), int(h * 0.8));
        EXPECT_EQ(v->firstLoginDataScroller->height(), int(h * 1.0));

        // closing a refusal gives the form its full height back too
        v->email_clickHandler();
        v->email2->setText(QStringLiteral("no address"));
        tap(v->button_4);
        ASSERT_TRUE(dialogs().top());
        // The refusal alone does not restore the layout; closing it does.
        EXPECT_EQ(v->firstLoginDataScroller->height(), int(h * 0.9));
        dialogs().choose(dialogs().top(), 0);
        EXPECT_EQ(v->firstLoginData->height(), int(h * 0.8));
        EXPECT_EQ(v->firstLoginDataScroller->height(), int(h * 1.0));
    }
}

TEST_F(RegistrationTest, ARestartWhileTheCodeIsAwaitedResumesTheRegistration)
{
    auto* first = openForm();
    ASSERT_TRUE(reachCodeDialog(first));
    // Credentials are left in place on purpose: they would normally start an automatic login,
    // which the awaited code must prevent.
    GLOB::setUserName(QStringLiteral("someone"));
    GLOB::setUserPass(QStringLiteral("earlier"));

    // the next run: only what was stored is left
    sim().reopenStorage();
    // The collected entries live in static members that outlast a view. Without this reset they
    // would still be filled, and the test could not show that they are read back from storage.
    VerificationCodeCreation::reset();
    auto* v = open<QuemboHomeView>();
    EXPECT_EQ(web().count(QLatin1String(kLogin)), 0); // no automatic login while a code is awaited
    EXPECT_EQ(v->currentState(), "initState2");
    // The form stays hidden while the code is asked for; it comes back only if the final
    // registration is refused.
    EXPECT_FALSE(v->firstLoginData->isVisible());
    EXPECT_EQ(VerificationCodeCreation::userPetName, "Bello");
    EXPECT_EQ(VerificationCodeCreation::userPass, "longpassword");
    auto resume = dialogs().top();
    ASSERT_TRUE(resume);
    EXPECT_EQ(resume->request.title, text("verify_email01"));
    EXPECT_EQ(resume->request.message, text("verify_email02") + " a+b&c@example.org");
    EXPECT_FALSE(resume->request.cancelable);
    // Both options have the Cancel style and still report different indexes, so the handler must
    // go by the index and not by the style.
    EXPECT_EQ(options(resume), (QList<Option>{{"OK", platform::OptionStyle::Cancel, 1},
                                              {text("registration_abandon"), platform::OptionStyle::Cancel, 2}}));
    ASSERT_TRUE(resume->request.field);
    EXPECT_EQ(resume->request.field->keyboard, platform::KeyboardKind::NumberPad);

    // only the stored code ends it
    dialogs().choose(resume, QStringLiteral("OK"), QStringLiteral("123456"));
    resume = dialogs().top();
    ASSERT_TRUE(resume);
    EXPECT_EQ(resume->request.title, text("verify_email01"));
    const int trials = web().count(QLatin1String(kRegister));
    dialogs().choose(resume, QStringLiteral("OK"), QStringLiteral("004097"));
    EXPECT_FALSE(PendingRegistrationStore::verificationNotCompleted());
    // One request more than before: resuming skips the address check and the trial and goes
    // straight to the final registration.
    ASSERT_EQ(web().count(QLatin1String(kRegister)), trials + 1);
    const auto* final = web().next(QLatin1String(kRegister));
    EXPECT_EQ(final->form("username"), "rex&co+1");
    EXPECT_EQ(final->form("password"), "longpassword");
    EXPECT_EQ(final->form("email"), "a+b&c@example.org");
    EXPECT_EQ(final->form("dogsex"), "collie");

    // refused: the form comes back, filled, with the reason
    web().answerNext(QLatin1String(kRegister), loginReply("ERROR: minimum password length: 8 characters"));
    EXPECT_TRUE(v->firstLoginData->isVisible());
    // The field is filled from what was stored, since this view never saw the user type.
    EXPECT_EQ(v->username2->text(), "rex&co+1");
    ASSERT_TRUE(dialogs().top());
    EXPECT_EQ(dialogs().top()->request.message, text("alert_password_length"));
}

TEST_F(RegistrationTest, AbandoningTheAwaitedCodeLeadsBackToTheStartScreen)
{
    auto* first = openForm();
    ASSERT_TRUE(reachCodeDialog(first));
    // The second view finds the pending registration while the first one's entries are still
    // stored, so it opens the dialog to resume.
    auto* v = open<QuemboHomeView>();
    ASSERT_TRUE(dialogs().top());
    dialogs().choose(dialogs().top(), text("registration_abandon"));
    EXPECT_FALSE(PendingRegistrationStore::verificationNotCompleted());
    EXPECT_EQ(v->currentState(), "initState");
    // Abandoning sends nothing to the service.
    EXPECT_EQ(web().count(QLatin1String(kRegister)), 1); // only the trial

    // One more creation shows that the decision lasts: neither the dialog nor the awaited code
    // comes back.
    v = open<QuemboHomeView>();
    EXPECT_EQ(v->currentState(), "initState");
    EXPECT_EQ(dialogs().top(), nullptr);
}

TEST_F(RegistrationTest, APasswordCopyLeftInTheClearMovesIntoProtectedStorage)
{
    // The same reading is tried with protected credential storage and without it.
    for (bool protectedStorage : {true, false}) {
        SCOPED_TRACE(protectedStorage);
        // Removes the password moved in the round before, so that this round really starts from
        // the copy in the settings store.
        sim().credentials().remove(QStringLiteral("sharedUserPass"));
        sim().credentials().setProtected(protectedStorage);
        SettingsStore store(QStringLiteral("verification"));
        store.setText(QStringLiteral("sharedUserPass"), QStringLiteral("left-behind"));
        EXPECT_EQ(PendingRegistrationStore::sharedUserPass(), "left-behind");
        // The first read moves the copy: with protected storage it is gone from the settings
        // store, without it the copy stays where it was.
        EXPECT_EQ(store.contains(QStringLiteral("sharedUserPass")), !protectedStorage);
        // The second read has to find the password wherever the first one left it, so the move
        // must not lose it.
        EXPECT_EQ(PendingRegistrationStore::sharedUserPass(), "left-behind");
    }
}

} // namespace
