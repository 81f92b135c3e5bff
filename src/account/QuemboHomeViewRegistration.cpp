// The login view's registration: the form, its fields' taps and keys, the e-mail check, the code
// mailed to the typed address and the account-created screen.
#include "QuemboHomeView.h"
#include "EmailSyntaxCheck.h"
#include "LoginLook.h"
#include "PendingRegistrationStore.h"
#include "PictureLanguage.h"
#include "VerificationCodeCreation.h"
#include "core/AppSettings.h"
#include "core/FirebaseStats.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "core/RequestFailedNotice.h"
#include "platform/Runtime.h"
#include "platform/ui/Style.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

using platform::text;

namespace {

QString lines(std::initializer_list<const char*> keys)
{
    QStringList out;
    for (const char* key : keys)
        out << text(key);
    return out.join(QLatin1Char('\n'));
}

const QString kPhoneNumber = QStringLiteral("000-000-000");
const QString kEmailRegistered = QStringLiteral("ERROR: This email address has been already registered");

// The message for a registration refused for a reason the user can mend; null otherwise.
QString refusalMessage(const QString& status)
{
    if (status == QLatin1String("ERROR: username not available"))
        return text("alert_username_existing");
    if (status == QLatin1String("ERROR: username empty"))
        return text("alert_username_empty");
    if (status == QLatin1String("ERROR: minimum password length: 8 characters"))
        return text("alert_password_length");
    return QString();
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

void QuemboHomeView::buildRegistrationForm(QWidget* panel)
{
    auto* outer = new QVBoxLayout(panel);
    outer->setContentsMargins(0, 0, 0, 0);
    firstLoginDataScroller = new QScrollArea;
    firstLoginDataScroller->setObjectName(QStringLiteral("firstLoginDataScroller"));
    firstLoginDataScroller->setWidgetResizable(true);
    firstLoginDataScroller->setFrameShape(QFrame::NoFrame);
    outer->addWidget(firstLoginDataScroller);

    // The view's background and logo show through the scroller.
    firstLoginDataScroller->viewport()->setAutoFillBackground(false);
    firstLoginDataScroller->setAutoFillBackground(false);

    firstLoginData = new QWidget;
    firstLoginData->setObjectName(QStringLiteral("firstLoginData"));
    auto* group = new QVBoxLayout(firstLoginData);
    group->setContentsMargins(0, 0, 0, 0);
    // Fixed: on a short window the form scrolls, rather than sliding under the logo.
    m_formLogoSpace = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    group->addSpacerItem(m_formLogoSpace);
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("firstLoginDataCard"));
    group->addWidget(card);
    group->addStretch(1);
    auto* layout = LoginLook::cardLayout(card, 28, 16);
    layout->addWidget(LoginLook::headline("registration_headline", "registrationHeadline"));
    struct Field {
        QLineEdit** field;
        const char* name;
        const char* placeholder;
    };
    const Field fields[] = {
        {&username2, "username2", "registration_username"},
        {&pass2, "pass2", "registration_password"},
        {&email2, "email2", "registration_email"},
        {&dograce, "dograce", "registration_pet_type"},
        {&dogsex, "dogsex", "registration_pet_breed"},
        {&dogname, "dogname", "registration_pet_name"},
        {&dogage, "dogage", "registration_pet_age"},
    };
    for (const Field& f : fields) {
        *f.field = LoginLook::formField(f.placeholder, f.name);
        (*f.field)->installEventFilter(this);
        layout->addWidget(*f.field);
    }
    pass2->setEchoMode(QLineEdit::Password);
    email2->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    button_4 = LoginLook::keyed(new QPushButton, "registration_next");
    button_4->setObjectName(QStringLiteral("button_4"));
    LoginLook::nextButton(button_4);
    layout->addWidget(button_4, 0, Qt::AlignHCenter);
    connect(button_4, &QPushButton::clicked, this, [this] { verifyIfEmailExists_clickHandler(); });
    firstLoginDataScroller->setWidget(firstLoginData);
}

void QuemboHomeView::ensureRegistrationForm()
{
    if (firstLoginData)
        return;
    buildRegistrationForm(panel(kInitState2));
    formBuilt();
}

void QuemboHomeView::ensureAccountCreated()
{
    if (username3)
        return;
    buildAccountCreated(panel(kInitState3));
    formBuilt();
}

void QuemboHomeView::buildAccountCreated(QWidget* panel)
{
    auto* layout = LoginLook::cardLayout(panel, 36, 12);
    layout->addWidget(LoginLook::headline("account_created", "accountCreatedHeadline"));
    layout->addSpacing(12);
    const std::pair<QLabel**, const char*> rows[] = {
        {&username3, "username3"}, {&pass3, "pass3"}, {&email3, "email3"}};
    const char* const captions[] = {"registration_username", "login_password", "registration_email"};
    for (int i = 0; i < 3; ++i) {
        auto* caption = LoginLook::keyed(new QLabel, captions[i]);
        caption->setObjectName(QLatin1String(rows[i].second) + QStringLiteral("Caption"));
        ui::setStyleClass(caption, QStringLiteral("msg2"));
        caption->setAlignment(Qt::AlignCenter);
        QLabel*& label = *rows[i].first;
        label = new QLabel;
        label->setObjectName(QLatin1String(rows[i].second));
        LoginLook::text(label);
        layout->addWidget(caption);
        layout->addWidget(label);
    }
    layout->addSpacing(24);
    // The finish picture of each language; only the chosen language's is shown.
    const std::pair<QPushButton**, const char*> pictures[] = {
        {&homeDE, "de"}, {&homeFR, "fr"}, {&homePT, "pt"}, {&homeES, "es"}, {&homeEN, "en"}};
    for (const auto& [button, language] : pictures) {
        *button = new QPushButton;
        (*button)->setObjectName(QStringLiteral("home") + QString::fromLatin1(language).toUpper());
        LoginLook::pictureButton(*button, QStringLiteral("login_finish_%1.png").arg(QLatin1String(language)));
        PictureLanguage::mark(*button, QLatin1String(language));
        (*button)->hide();
        layout->addWidget(*button, 0, Qt::AlignHCenter);
        connect(*button, &QPushButton::clicked, this, [this] { buttonFinishLogin_clickhandler(); });
    }
}

QList<QLineEdit*> QuemboHomeView::registrationFields() const
{
    return {username2, pass2, email2, dograce, dogsex, dogname, dogage};
}


bool QuemboHomeView::swallowSentKey(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !m_preventNextKey)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != this && !isAncestorOf(widget)))
        return false;
    // The key that sent a registration must not reach the form a second time.
    m_preventNextKey = false;
    qApp->removeEventFilter(this);
    return true;
}

void QuemboHomeView::registrationFieldEvent(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field || !registrationFields().contains(field))
        return;
    if (event->type() == QEvent::MouseButtonPress) {
        void (QuemboHomeView::*const handlers[])() = {
            &QuemboHomeView::username_clickHandler, &QuemboHomeView::password_clickHandler,
            &QuemboHomeView::email_clickHandler,    &QuemboHomeView::dograce_clickHandler,
            &QuemboHomeView::dogsex_clickHandler,   &QuemboHomeView::dogname_clickHandler,
            &QuemboHomeView::dogage_clickHandler};
        (this->*handlers[registrationFields().indexOf(field)])();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (field == dogage)
            finishFirstLogin(key);
        else
            viewAllFieldsListener(key);
    }
}

void QuemboHomeView::preventNextKeyPress()
{
    if (m_preventNextKey)
        return;
    m_preventNextKey = true;
    // At the application, so that the key is caught wherever in the view the focus is.
    qApp->installEventFilter(this);
}

void QuemboHomeView::username_clickHandler() { formHeightForTap(); }
void QuemboHomeView::password_clickHandler() { formHeightForTap(); }
void QuemboHomeView::email_clickHandler() { formHeightForTap(); }
void QuemboHomeView::dograce_clickHandler() { formHeightForTap(); }
void QuemboHomeView::dogsex_clickHandler() { formHeightForTap(); }
void QuemboHomeView::dogname_clickHandler() { formHeightForTap(); }
void QuemboHomeView::dogage_clickHandler() { formHeightForTap(); }

void QuemboHomeView::formHeightForTap()
{
    // The soft keyboard covers more of a large phone's screen than of a small one's.
    double group = 0.45;
    if (GLOB::getIsPhone()) {
        const double diagonal = GLOB::screenSize;
        if (diagonal >= 6.0)
            group = 0.65;
        else if (diagonal >= 5.8)
            group = 0.55;
    }
    m_formShares = {group, 0.9};
    applyFormHeight();
}

void QuemboHomeView::formHeightForEnter()
{
    m_formShares = {0.8, 1.0};
    applyFormHeight();
}

void QuemboHomeView::applyFormHeight()
{
    if (!firstLoginData)
        return;
    const int h = height();
    // Its share of the view, or more where the logo and the card need more: the scroller then
    // scrolls.
    firstLoginData->layout()->activate();
    const int needed = firstLoginData->layout()->minimumSize().height();
    firstLoginData->setFixedHeight(std::max(static_cast<int>(h * m_formShares.first), needed));
    firstLoginDataScroller->setFixedHeight(static_cast<int>(h * m_formShares.second));
}

void QuemboHomeView::viewAllFieldsListener(int key)
{
    if (!isEnter(key))
        return;
    formHeightForEnter();
    closeSoftKeyboard();
}

void QuemboHomeView::finishFirstLogin(int key)
{
    if (!isEnter(key))
        return;
    viewAllFieldsListener(key);
    verifyIfEmailExists_clickHandler();
}

void QuemboHomeView::logInDataWrong(const QString& message)
{
    platform::AlertRequest request;
    request.title = QStringLiteral("INFO");
    request.message = message;
    request.theme = platform::DialogTheme::DeviceLight;
    request.options.append({QStringLiteral("Ok"), platform::OptionStyle::Cancel, std::nullopt});
    auto dialog = platform::rt().dialogs().createAlert(request);
    if (!dialog)
        return;
    QPointer<QuemboHomeView> self(this);
    platform::INativeDialog* const raw = dialog.get();
    dialog->closed.connect([self, raw](int, const QString&) {
        if (!self)
            return;
        self->formHeightForEnter();
        auto& alerts = self->m_refusalAlerts;
        alerts.erase(std::remove_if(alerts.begin(), alerts.end(), [raw](const auto& a) { return a.get() == raw; }),
                     alerts.end());
    });
    dialog->show();
    m_refusalAlerts.push_back(std::move(dialog));
}

void QuemboHomeView::verifyIfEmailExists_clickHandler()
{
    const QString address = email2->text();
    const QString fault = EmailSyntaxCheck::firstFault(address);
    if (!fault.isNull()) {
        logInDataWrong(text("alert_email_wrong") + QStringLiteral("\n(") + fault + QLatin1Char(')'));
        return;
    }
    VerificationCodeCreation::emailExistsAlert = text("alert_email_existing");
    VerificationCodeCreation::userEmail = address;
    QPointer<QuemboHomeView> self(this);
    VerificationCodeCreation::checkUserEmail([self] {
        if (!self)
            return;
        self->button_4->setFocus();
        self->verifyEmail_clickHandler();
    });
    button_4->setFocus();
}

void QuemboHomeView::verifyEmail_clickHandler()
{
    button_4->setFocus();
    const QList<std::pair<QLineEdit*, QString>> petFields{
        {dograce, lines({"pet_please_enter", "your_pet", "your_pet01"})},
        {dogsex, lines({"pet_please_enter", "pet_race", "pet_race01"})},
        {dogname, lines({"pet_please_enter", "pet_name"})},
        {dogage, lines({"pet_please_enter", "pet_age"})},
    };
    bool complete = true;
    for (const auto& [field, message] : petFields)
        complete = complete && !field->text().isEmpty();
    if (!complete) {
        for (const auto& [field, message] : petFields)
            if (field->text().isEmpty())
                logInDataWrong(message);
        return;
    }
    // The trial goes out with the support address, which the service knows: a request whose
    // user name and password pass is refused as "already registered" and makes no account.
    QPointer<QuemboHomeView> self(this);
    GLOB::SER()->registerInEmailVerification(
        username2->text(), pass2->text(), AppSettings::supportEmail(), kPhoneNumber, GLOB::getLanguage(),
        dograce->text(), dogsex->text(), dogname->text(), dogage->text(),
        [self](const QString& reply) {
            if (self)
                self->verifyEmailCallback(reply);
        },
        [] { RequestFailedNotice::show(); });
    preventNextKeyPress();
}

void QuemboHomeView::verifyEmailCallback(const QString& reply)
{
    if (!reply.isNull())
        return;
    closeSoftKeyboard();
    const QString status = GLOB::SER()->firstLoginXML.status;
    const QString message = refusalMessage(status);
    if (!message.isNull()) {
        logInDataWrong(message);
        return;
    }
    if (status != kEmailRegistered)
        return;
    mailVerificationCode();
}

// The code goes to the address of the form; the code dialog opens only once the mail is out.
void QuemboHomeView::mailVerificationCode()
{
    VerificationCodeCreation::userName = username2->text();
    VerificationCodeCreation::userEmail = email2->text();
    QPointer<QuemboHomeView> self(this);
    VerificationCodeCreation::sendCode([self] {
        if (self && VerificationCodeCreation::codeMailSent())
            self->codeSendToUser();
    });
}

void QuemboHomeView::copyFormToPending()
{
    VerificationCodeCreation::userName = username2->text();
    VerificationCodeCreation::userPass = pass2->text();
    VerificationCodeCreation::userEmail = email2->text();
    VerificationCodeCreation::userPetType = dograce->text();
    VerificationCodeCreation::userPetRace = dogsex->text();
    VerificationCodeCreation::userPetName = dogname->text();
    VerificationCodeCreation::userPetAge = dogage->text();
    PendingRegistrationStore::setSharedUserName(username2->text());
    PendingRegistrationStore::setSharedUserPass(pass2->text());
    PendingRegistrationStore::setSharedUserEmail(email2->text());
    PendingRegistrationStore::setSharedUserPetType(dograce->text());
    PendingRegistrationStore::setSharedUserPetRace(dogsex->text());
    PendingRegistrationStore::setSharedUserPetName(dogname->text());
    PendingRegistrationStore::setSharedUserPetAge(dogage->text());
}

void QuemboHomeView::fillFormFromPending()
{
    username2->setText(PendingRegistrationStore::sharedUserName());
    pass2->setText(PendingRegistrationStore::sharedUserPass());
    email2->setText(PendingRegistrationStore::sharedUserEmail());
    dograce->setText(PendingRegistrationStore::sharedUserPetType());
    dogsex->setText(PendingRegistrationStore::sharedUserPetRace());
    dogname->setText(PendingRegistrationStore::sharedUserPetName());
    dogage->setText(PendingRegistrationStore::sharedUserPetAge());
}

void QuemboHomeView::openCodeDialog(const platform::AlertRequest& request,
                                    void (QuemboHomeView::*handler)(int, const QString&))
{
    m_codeAlert = platform::rt().dialogs().createAlert(request);
    if (!m_codeAlert)
        return;
    QPointer<QuemboHomeView> self(this);
    m_codeAlert->closed.connect([self, handler](int index, const QString& typed) {
        if (self)
            (self->*handler)(index, typed);
    });
    m_codeAlert->show();
}

namespace {
platform::DialogTextField codeField()
{
    platform::DialogTextField field;
    field.placeholder = text("verify_email07");
    field.keyboard = platform::KeyboardKind::NumberPad;
    // The user copies the code from a mail: it is no secret from the one typing it.
    field.hideText = false;
    return field;
}
} // namespace

void QuemboHomeView::codeSendToUser()
{
    PendingRegistrationStore::setVerificationNotCompleted(true);
    copyFormToPending();

    platform::AlertRequest request;
    request.title = text("verify_email01");
    request.message = text("verify_email02") + QLatin1Char(' ') + email2->text() + QLatin1Char('\n')
                   + text("verify_email04") + QLatin1Char('"') + text("verify_email05") + QLatin1Char('"')
                   + QLatin1Char('\n') + text("verify_email06");
    request.theme = platform::DialogTheme::DeviceLight;
    request.cancelable = false;
    request.field = codeField();
    request.options.append({text("verify_email05"), platform::OptionStyle::Neutral, 2});
    request.options.append({QStringLiteral("Support"), platform::OptionStyle::Destructive, 3});
    request.options.append({QStringLiteral("OK"), platform::OptionStyle::Positive, 1});
    openCodeDialog(request, &QuemboHomeView::verifyCode_Handler);
}

void QuemboHomeView::verifyCode_Handler(int index, const QString& typed)
{
    if (index == 3) {
        closeSoftKeyboard();
        platform::rt().opener().openMail(AppSettings::supportEmail(),
                                         QStringLiteral("Verification Code not received"));
        return;
    }
    if (index == 2) {
        closeSoftKeyboard();
        mailVerificationCode();
        return;
    }
    if (typed == PendingRegistrationStore::verificationCode()) {
        closeSoftKeyboard();
        PendingRegistrationStore::setVerificationNotCompleted(false);
        registerUser();
    } else {
        codeSendToUser();
    }
}

void QuemboHomeView::registerUser()
{
    if (PendingRegistrationStore::verificationNotCompleted()) {
        // A resumed registration: the form is filled from what was kept for it.
        fillFormFromPending();
        PendingRegistrationStore::setVerificationNotCompleted(false);
    }
    QPointer<QuemboHomeView> self(this);
    GLOB::SER()->registerIn(
        username2->text(), pass2->text(), email2->text(), kPhoneNumber, GLOB::getLanguage(),
        dograce->text(), dogsex->text(), dogname->text(), dogage->text(),
        [self](const QString& reply) {
            if (self)
                self->registercallback(reply);
        },
        [self] {
            RequestFailedNotice::show();
            if (self)
                self->putFormBack();
        });
    preventNextKeyPress();
}

void QuemboHomeView::putFormBack()
{
    // After a resume the form was out of the layout; without it the user could do nothing.
    firstLoginData->show();
    formHeightForEnter();
}

void QuemboHomeView::registercallback(const QString& reply)
{
    if (!reply.isNull()) {
        setCurrentState(kInitState3);
        showFinishPicture();
        return;
    }
    const QString status = GLOB::SER()->firstLoginXML.status;
    QString message = refusalMessage(status);
    if (message.isNull())
        message = status == kEmailRegistered ? text("alert_email_existing") : text("registration_refused");
    putFormBack();
    logInDataWrong(message);
}

void QuemboHomeView::showFinishPicture()
{
    PictureLanguage::showOnly({homeDE, homeFR, homePT, homeES, homeEN}, GLOB::getLanguage());
}

void QuemboHomeView::buttonFinishLogin_clickhandler()
{
    m_automaticLogin = false;
    logIn(GLOB::UserName(), GLOB::UserPass());
    GLOB::setTermsAccepted(false);
    VerificationCodeCreation::sendUserData();
    FirebaseStats::newUserAccountCreated(QStringLiteral("New_Android_User"));
}

void QuemboHomeView::codeAlreadySendToUser()
{
    setCurrentState(kInitState2);
    firstLoginData->hide();
    VerificationCodeCreation::userName = PendingRegistrationStore::sharedUserName();
    VerificationCodeCreation::userPass = PendingRegistrationStore::sharedUserPass();
    VerificationCodeCreation::userEmail = PendingRegistrationStore::sharedUserEmail();
    VerificationCodeCreation::userPetType = PendingRegistrationStore::sharedUserPetType();
    VerificationCodeCreation::userPetRace = PendingRegistrationStore::sharedUserPetRace();
    VerificationCodeCreation::userPetName = PendingRegistrationStore::sharedUserPetName();
    VerificationCodeCreation::userPetAge = PendingRegistrationStore::sharedUserPetAge();
    openResumeDialog();
}

void QuemboHomeView::openResumeDialog()
{
    platform::AlertRequest request;
    request.title = text("verify_email01");
    request.message = text("verify_email02") + QLatin1Char(' ') + PendingRegistrationStore::sharedUserEmail();
    request.theme = platform::DialogTheme::DeviceLight;
    request.cancelable = false;
    request.field = codeField();
    request.options.append({QStringLiteral("OK"), platform::OptionStyle::Cancel, 1});
    // A code mail that never came must not lock the user out of the application for good.
    request.options.append({text("registration_abandon"), platform::OptionStyle::Cancel, 2});
    openCodeDialog(request, &QuemboHomeView::verifyCodeAlreadySent_Handler);
}

void QuemboHomeView::verifyCodeAlreadySent_Handler(int index, const QString& typed)
{
    if (index == 2) {
        PendingRegistrationStore::setVerificationNotCompleted(false);
        firstLoginData->show();
        setCurrentState(kInitState);
        return;
    }
    if (typed == PendingRegistrationStore::verificationCode()) {
        closeSoftKeyboard();
        registerUser();
    } else {
        openResumeDialog();
    }
}

