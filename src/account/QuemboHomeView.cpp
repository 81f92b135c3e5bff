#include "QuemboHomeView.h"
#include "EmailSyntaxCheck.h"
#include "PasswordReset.h"
#include "PendingRegistrationStore.h"
#include "core/RequestFailedNotice.h"
#include "LoginLook.h"
#include "PictureLanguage.h"
#include "VerificationCodeCreation.h"
#include "core/AppSettings.h"
#include "core/FirebaseStats.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "platform/Runtime.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/Style.h"
#include "skins/ViewSkinLowTop.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <type_traits>

using platform::text;

namespace {

const QString kInits = QStringLiteral("inits");
const QString kInitState = QStringLiteral("initState");
const QString kInitState1 = QStringLiteral("initState1");
const QString kInitState2 = QStringLiteral("initState2");
const QString kInitState02 = QStringLiteral("initState02");
const QString kInitState3 = QStringLiteral("initState3");

const QString kFalsch = QStringLiteral("falsch");
const QString kErhalten = QStringLiteral("erhalten");
const QString kErhalten2 = QStringLiteral("erhalten2");

bool recoveryUnderWay(const QString& state)
{
    return state == kFalsch || state == kErhalten || state == kErhalten2;
}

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

// Controls keep the key of their text, so that the texts follow the language that the creation
// chooses after the controls were made.
template <typename W>
W* keyed(W* widget, const char* key)
{
    widget->setProperty("textKey", QByteArray(key));
    if constexpr (std::is_same_v<W, QLineEdit>)
        widget->setPlaceholderText(text(key));
    else
        widget->setText(text(key));
    return widget;
}

QLabel* headline(const char* key, const char* name)
{
    auto* label = keyed(new QLabel, key);
    label->setObjectName(QLatin1String(name));
    LoginLook::heading(label);
    return label;
}

QLineEdit* formField(const char* key, const char* name)
{
    auto* field = keyed(new QLineEdit, key);
    field->setObjectName(QLatin1String(name));
    LoginLook::field(field);
    return field;
}

// A form card's layout: the form's margins and the spacing between its rows.
QVBoxLayout* cardLayout(QWidget* card, int bottomMargin, int spacing)
{
    LoginLook::card(card);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(36, 28, 36, bottomMargin);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

QuemboHomeView::QuemboHomeView(QWidget* parent)
    : ui::View(parent)
{
    setObjectName(QStringLiteral("QuemboHomeView"));
    setWindowTitle(QStringLiteral("Login/Register"));
    // The fixed frame, the start screen, the account question, the registration form, the login
    // form and the account-created screen.
    for (const QString& state : {kInits, kInitState, kInitState1, kInitState2, kInitState02, kInitState3})
        addState(state);
    buildFrame();
}

QuemboHomeView::~QuemboHomeView()
{
    if (!platform::installed())
        return;
    auto& app = platform::rt().appState();
    app.deactivated.disconnect(m_deactivation);
    app.activated.disconnect(m_activation);
}

QWidget* QuemboHomeView::panel(const QString& state) const
{
    return m_panels.value(state);
}

QWidget* QuemboHomeView::addPanel(const QString& state, const QStringList& shownIn)
{
    auto* p = new QWidget(this);
    p->setObjectName(state + QStringLiteral("Panel"));
    m_column->addWidget(p, 0, Qt::AlignHCenter);
    includeIn(p, shownIn.isEmpty() ? QStringList{state} : shownIn);
    m_panels.insert(state, p);
    return p;
}

void QuemboHomeView::buildFrame()
{
    // The fixed frame: the background of the orientation and the logo at the top.
    m_skin = ViewSkinLowTop::apply(this);
    if (QWidget* logo = m_skin->logoNormal())
        logo->installEventFilter(this);

    m_column = new QVBoxLayout(this);
    // No margins: the registration form takes the view's full height.
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_logoSpace = new QWidget(this);
    m_logoSpace->setObjectName(QStringLiteral("logoSpace"));
    m_column->addWidget(m_logoSpace);
    excludeFrom(m_logoSpace, {kInitState2});
    m_column->addStretch(1);

    buildAccountQuestion();
    buildRegistrationForm(addPanel(kInitState2));
    buildAccountCreated(addPanel(kInitState3));
    buildLoginForm();
    // Last, so that on the account question and the login form it stands below them.
    auto* gap = new QWidget(this);
    gap->setFixedHeight(24);
    m_column->addWidget(gap);
    includeIn(gap, {kInitState1, kInitState02});
    buildStartScreen();
    m_column->addStretch(1);
}

void QuemboHomeView::buildStartScreen()
{
    // The continue button stays shown on the account question and the login form; the welcome
    // belongs to the start screen alone.
    QWidget* p = addPanel(kInitState, {kInitState, kInitState1, kInitState02});
    // Below the answers and the login form the continue button is a quiet way back, not a card.
    includeIn(LoginLook::startCard(p), {kInitState});
    auto* layout = new QVBoxLayout(p);
    layout->setContentsMargins(40, 36, 40, 28);
    auto* welcome = keyed(new QLabel, "start_welcome");
    welcome->setObjectName(QStringLiteral("startWelcome"));
    LoginLook::textOnGradient(welcome, "header");
    auto* intro = keyed(new QLabel, "start_intro");
    intro->setObjectName(QStringLiteral("startIntro"));
    LoginLook::textOnGradient(intro, "msgUseAs");
    includeIn(welcome, {kInitState});
    includeIn(intro, {kInitState});
    button_6 = keyed(new QPushButton, "continue");
    button_6->setObjectName(QStringLiteral("button_6"));
    LoginLook::skinContinueButton(button_6);
    layout->addWidget(welcome);
    layout->addWidget(intro);
    layout->addWidget(button_6, 0, Qt::AlignHCenter);
    connect(button_6, &QPushButton::clicked, this, [this] { button6_clickHandler(); });
}

void QuemboHomeView::buildAccountQuestion()
{
    QWidget* p = addPanel(kInitState1);
    auto* layout = new QVBoxLayout(p);
    layout->setContentsMargins(0, 0, 0, 24);
    auto* question = keyed(new QLabel, "account_question");
    question->setObjectName(QStringLiteral("accountQuestion"));
    LoginLook::heading(question);
    layout->addWidget(question);
    // One pair of pictures per language; only the chosen language's pair is shown.
    auto* pictures = new QHBoxLayout;
    pictures->setSpacing(24);
    pictures->addStretch(1);
    layout->addLayout(pictures);
    struct Pair {
        QPushButton** yes;
        QPushButton** no;
        const char* suffix;
        const char* file;
    };
    const Pair pairs[] = {
        {&yesDE, &noDE, "DE", "de"}, {&yesFR, &noFR, "FR", "fr"}, {&yesPT, &noPT, "PT", "pt"},
        {&yesES, &noES, "ES", "es"}, {&yesEN, &noEN, "EN", "en"},
    };
    for (const Pair& pair : pairs) {
        *pair.yes = new QPushButton;
        (*pair.yes)->setObjectName(QStringLiteral("yes") + QLatin1String(pair.suffix));
        LoginLook::pictureButton(*pair.yes, QStringLiteral("login_yes_%1.png").arg(QLatin1String(pair.file)));
        *pair.no = new QPushButton;
        (*pair.no)->setObjectName(QStringLiteral("no") + QLatin1String(pair.suffix));
        LoginLook::pictureButton(*pair.no, QStringLiteral("login_no_%1.png").arg(QLatin1String(pair.file)));
        PictureLanguage::mark(*pair.yes, QLatin1String(pair.file));
        PictureLanguage::mark(*pair.no, QLatin1String(pair.file));
        pictures->addWidget(*pair.yes);
        pictures->addWidget(*pair.no);
        (*pair.yes)->hide();
        (*pair.no)->hide();
        connect(*pair.yes, &QPushButton::clicked, this, [this] { button10_clickHandler(); });
        connect(*pair.no, &QPushButton::clicked, this, [this] { button7_clickHandler(); });
    }
    pictures->addStretch(1);
}

void QuemboHomeView::buildLoginForm()
{
    QWidget* p = addPanel(kInitState02);
    auto* layout = cardLayout(p, 36, 20);
    auto* title = headline("login_headline", "loginHeadline");
    username02 = formField("registration_username", "username02");
    pass02 = formField("login_password", "pass02");
    pass02->setEchoMode(QLineEdit::Password);
    button_9 = keyed(new QPushButton, "login");
    button_9->setObjectName(QStringLiteral("button_9"));
    LoginLook::mainButton(button_9);
    layout->addWidget(title);
    layout->addWidget(username02);
    layout->addWidget(pass02);
    layout->addWidget(button_9);
    connect(button_9, &QPushButton::clicked, this, [this] { button9_clickHandler(); });
    connect(pass02, &QLineEdit::returnPressed, this, [this] { pass_keyDownHandler(Qt::Key_Return); });
}

void QuemboHomeView::creationComplete()
{
    auto& app = platform::rt().appState();
    QPointer<QuemboHomeView> self(this);
    m_deactivation = app.deactivated.connect([self] {
        if (self)
            self->m_deactivated = true;
    });
    m_activation = app.activated.connect([self] {
        if (!self || !self->m_deactivated)
            return;
        self->m_deactivated = false;
        platform::rt().appState().restoreScreen();
    });

    const QString recovery = GLOB::passwordRecoverFailed();
    if (recovery == kFalsch)
        setCurrentState(kInitState);
    else if (recovery == kErhalten || recovery == kErhalten2)
        setCurrentState(kInitState02);

    chooseLanguage();

    const QString name = GLOB::UserName();
    const QString password = GLOB::UserPass();
    const bool pending = registrationPending();
    if (!name.isEmpty() && !password.isEmpty() && !pending) {
        m_automaticLogin = true;
        logIn(name, password);
    } else if (pending) {
        button6_clickHandler();
    } else {
        setCurrentState(kInitState);
    }
    sizePanels();
}

void QuemboHomeView::addedToStage()
{
    sizePanels();
}

void QuemboHomeView::stageResized()
{
    sizePanels();
}

void QuemboHomeView::sizePanels()
{
    if (!isOnStage()) {
        // Not on the screen yet: the width it will have is not known before the next pass.
        QPointer<QuemboHomeView> self(this);
        platform::rt().scheduler().callLater([self] {
            if (self && self->isOnStage())
                self->sizePanels();
        });
        return;
    }
    const double share = GLOB::getIsPhone() ? 0.9 : (GLOB::getIstablet() ? 0.6 : 0.9);
    const int w = static_cast<int>(width() * share);
    for (QWidget* p : std::as_const(m_panels))
        p->setFixedWidth(w);
    sizeControls(w);
    applyFormHeight();
}

void QuemboHomeView::sizeControls(int panelWidth)
{
    const QWidget* logo = m_skin ? m_skin->logoNormal() : nullptr;
    const int logoHeight = logo && logo->isVisible() ? logo->height() : 0;
    m_logoSpace->setFixedHeight(logoHeight);
    m_formLogoSpace->changeSize(0, logoHeight, QSizePolicy::Minimum, QSizePolicy::Fixed);
    firstLoginData->layout()->invalidate();

    // The answers side by side, square, and together with the question and the continue card
    // within the room below the logo.
    const int room = height() - logoHeight;
    const int side = std::max(0, std::min((panelWidth - 24) / 2, static_cast<int>(room * 0.36)));
    for (QPushButton* b : {yesDE, noDE, yesFR, noFR, yesPT, noPT, yesES, noES, yesEN, noEN})
        b->setFixedSize(side, side);
    const int finishWidth = std::min(panelWidth * 3 / 4, room / 2);
    for (QPushButton* b : {homeDE, homeFR, homePT, homeES, homeEN})
        b->setFixedSize(finishWidth, finishWidth * 140 / 600);

    // Arrow above label: the arrow takes two thirds of the button's height.
    for (QPushButton* b : {button_6, button_4}) {
        const int line = b->fontMetrics().height();
        b->setFixedSize(std::max(panelWidth / 2, line * 6), line * 4);
    }
    button_9->setMinimumHeight(button_9->fontMetrics().height() * 2);

    // A wrapped text needs the height of its lines at the panel's width, which the column's
    // layout does not ask of a panel of fixed width.
    for (QLabel* label : findChildren<QLabel*>()) {
        const QLayout* layout = label->parentWidget() ? label->parentWidget()->layout() : nullptr;
        if (!label->wordWrap() || !layout)
            continue;
        const QMargins m = layout->contentsMargins();
        label->setMinimumHeight(std::max(0, label->heightForWidth(panelWidth - m.left() - m.right())));
    }
}

void QuemboHomeView::changeEvent(QEvent* event)
{
    ui::View::changeEvent(event);
    // The density's font sizes come after the view was made; the texts need the room of the
    // new sizes once every control has taken them up.
    if (event->type() != QEvent::StyleChange || m_resizePending || !isOnStage())
        return;
    m_resizePending = true;
    QPointer<QuemboHomeView> self(this);
    platform::rt().scheduler().callLater([self] {
        if (!self)
            return;
        self->m_resizePending = false;
        if (self->isOnStage())
            self->sizePanels();
    });
}

void QuemboHomeView::chooseLanguage()
{
    // Unlike the station views, the first view does not keep an earlier choice: a device
    // language that is none of ours means English.
    GLOB::setLanguage(QStringLiteral("en_US"));
    GLOB::takeDeviceLanguage();
    bindTexts();
}

void QuemboHomeView::bindTexts()
{
    for (QWidget* w : findChildren<QWidget*>()) {
        const QByteArray key = w->property("textKey").toByteArray();
        if (key.isEmpty())
            continue;
        if (auto* field = qobject_cast<QLineEdit*>(w))
            field->setPlaceholderText(text(key.constData()));
        else if (auto* label = qobject_cast<QLabel*>(w))
            label->setText(text(key.constData()));
        else if (auto* button = qobject_cast<QPushButton*>(w))
            button->setText(text(key.constData()));
    }
}

bool QuemboHomeView::registrationPending() const
{
    return PendingRegistrationStore::verificationNotCompleted();
}

void QuemboHomeView::button6_clickHandler()
{
    if (recoveryUnderWay(GLOB::passwordRecoverFailed())) {
        setCurrentState(kInitState02);
        return;
    }
    if (registrationPending()) {
        codeAlreadySendToUser();
        return;
    }
    setCurrentState(kInitState1);
    showAccountQuestion();
}

void QuemboHomeView::showAccountQuestion()
{
    PictureLanguage::showOnly({yesDE, noDE, yesFR, noFR, yesPT, noPT, yesES, noES, yesEN, noEN},
                              GLOB::getLanguage());
}

void QuemboHomeView::button10_clickHandler()
{
    setCurrentState(kInitState02);
    closeSoftKeyboard();
}

void QuemboHomeView::button7_clickHandler()
{
    // A new code for every new form; sending it again and a resume reuse it.
    VerificationCodeCreation::createVerificationCode();
    setCurrentState(kInitState2);
    button_4->setText(text("registration_next"));
}

void QuemboHomeView::button9_clickHandler()
{
    button_9->setFocus();
    GLOB::setTermsAccepted(false);
    GLOB::setFirstInstall(true);
    auto* service = GLOB::SER();
    if (username02->text().isEmpty() || pass02->text().isEmpty()) {
        platform::AlertRequest request;
        request.title = text("alert_wrong_user_data01");
        request.message = text("please_fill_out_all_fields");
        request.theme = platform::DialogTheme::DeviceLight;
        request.options.append({QStringLiteral("OK"), platform::OptionStyle::Cancel, std::nullopt});
        showDialog(m_emptyFieldsAlert, request, nullptr);
    } else {
        closeSoftKeyboard();
        m_automaticLogin = false;
        logIn(username02->text(), pass02->text());
    }
    service->recoverUserDataWrong(QStringLiteral("undefined"));
}

void QuemboHomeView::pass_keyDownHandler(int key)
{
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && currentState() == kInitState02)
        button9_clickHandler();
}

void QuemboHomeView::logIn(const QString& userName, const QString& password)
{
    QPointer<QuemboHomeView> self(this);
    GLOB::SER()->firstLogIn(
        userName, password,
        [self](const QString& reply) {
            if (self)
                self->logincallback(reply);
        },
        [self](bool warned) {
            // The client warns once a run; every later login that got no answer still gets a
            // word, or the button would seem to do nothing.
            if (!warned)
                RequestFailedNotice::show();
            if (self && self->m_automaticLogin)
                self->automaticLoginFailed();
        });
}

void QuemboHomeView::logincallback(const QString& reply)
{
    if (!reply.isNull()) {
        if (GLOB::navig)
            GLOB::navig->pushView(GLOB::SetupFirst());
        return;
    }
    const QString status = GLOB::SER()->firstLoginXML.status;
    if (status.isEmpty()) {
        // An error page, a cut-off body or garbage: the service was not reached in any sense
        // the user could act on.
        RequestFailedNotice::show();
        if (m_automaticLogin)
            automaticLoginFailed();
        return;
    }
    if (!recoveryUnderWay(GLOB::passwordRecoverFailed())
        && (status == QLatin1String("Username unknown") || status == QLatin1String("Password invalid"))) {
        setCurrentState(kInitState02);
        fillPasswordResetTexts();
        openWrongDataDialog();
        return;
    }
    if (m_automaticLogin)
        automaticLoginFailed();
}

void QuemboHomeView::automaticLoginFailed()
{
    // A view left with the bare frame would offer the user nothing to do.
    if (currentState() == kInits)
        setCurrentState(kInitState);
}

void QuemboHomeView::openWrongDataDialog()
{
    platform::AlertRequest request;
    request.title = text("alert_wrong_user_data01");
    request.cancelable = false;
    if (GLOB::getIsPhone()) {
        request.message = text("alert_wrong_user_data02");
        request.theme = platform::DialogTheme::DeviceLight;
        // Added without indexes: they report their positions 1, 2 and 3.
        request.options.append({text("alert_wrong_user_data03"), platform::OptionStyle::Default, std::nullopt});
        request.options.append({text("alert_wrong_user_data04"), platform::OptionStyle::Positive, std::nullopt});
        request.options.append({text("alert_wrong_user_data05"), platform::OptionStyle::Cancel, std::nullopt});
        showDialog(m_wrongDataAlert, request, &QuemboHomeView::alertWrongUserDataPhone_closedHandler);
    } else {
        request.message = text("userdata_tablet_pc_wrong01") + QStringLiteral("\n\n")
                       + text("userdata_tablet_pc_wrong02") + QLatin1Char('\n')
                       + text("userdata_tablet_pc_wrong03") + QLatin1Char('\n')
                       + text("userdata_tablet_pc_wrong04");
        request.theme = platform::DialogTheme::DeviceDefault;
        request.options.append({QStringLiteral("Support"), platform::OptionStyle::Default, 1});
        request.options.append({QStringLiteral("OK"), platform::OptionStyle::Default, 2});
        showDialog(m_wrongDataAlert, request, &QuemboHomeView::alertWrongUserDataTablet_closedHandler);
    }
}

void QuemboHomeView::alertWrongUserDataPhone_closedHandler(int index)
{
    if (index == 3) {
        // The password reset takes over from here; the view stays at the login form.
        PasswordReset::checkUserIDStart();
        return;
    }
    GLOB::SER()->recoverUserDataWrong(kErhalten);
    QUEMBOService::pushNewLoginView();
}

void QuemboHomeView::alertWrongUserDataTablet_closedHandler(int index)
{
    if (index == 1)
        platform::rt().opener().openMail(AppSettings::supportEmail(), QStringLiteral("User Data Reset"));
}

void QuemboHomeView::closeSoftKeyboard()
{
    // An empty dialog made and dismissed unseen takes the input focus off the text fields.
    platform::AlertRequest request;
    request.options.append({QString(), platform::OptionStyle::Cancel, std::nullopt});
    if (auto dialog = platform::rt().dialogs().createAlert(request))
        dialog->dismiss();
}

void QuemboHomeView::showDialog(std::unique_ptr<platform::INativeDialog>& slot,
                                const platform::AlertRequest& request, void (QuemboHomeView::*handler)(int))
{
    slot = platform::rt().dialogs().createAlert(request);
    if (!slot)
        return;
    if (handler) {
        QPointer<QuemboHomeView> self(this);
        slot->closed.connect([self, handler](int index, const QString&) {
            if (self)
                (self->*handler)(index);
        });
    }
    slot->show();
}

void QuemboHomeView::fillPasswordResetTexts()
{
    PasswordReset::userdata_headline = text("userdata_headline");
    PasswordReset::userdata_email_input = text("userdata_email_input");
    PasswordReset::userdata_email_wrong = text("userdata_email_wrong");
    PasswordReset::userdata_email_wrong01 = text("userdata_email_wrong01");
    PasswordReset::userdata_email_try01 = text("userdata_email_try01");
    PasswordReset::userdata_email_try02 = text("userdata_email_try02");
    PasswordReset::verified_01 = text("verified_01");
    PasswordReset::verified_02 = text("verified_02");
    PasswordReset::verified_03 = text("verified_03");
    PasswordReset::verified_04 = text("verified_04");
    PasswordReset::verified_05 = text("verified_05");
    PasswordReset::emailPasswordResetInfo01 = text("pw_reset_info01");
    PasswordReset::emailPasswordResetInfo02 = text("pw_reset_info02");
    PasswordReset::emailPasswordResetInfoCancel = text("remote_logout02b");
    PasswordReset::emailPasswordResetInfoSend = text("pw_reset_send");
}

// ---------------------------------------------------------------------------------------------
// registration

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
    auto* layout = cardLayout(card, 28, 16);
    layout->addWidget(headline("registration_headline", "registrationHeadline"));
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
        *f.field = formField(f.placeholder, f.name);
        (*f.field)->installEventFilter(this);
        layout->addWidget(*f.field);
    }
    pass2->setEchoMode(QLineEdit::Password);
    email2->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    button_4 = keyed(new QPushButton, "registration_next");
    button_4->setObjectName(QStringLiteral("button_4"));
    LoginLook::nextButton(button_4);
    layout->addWidget(button_4, 0, Qt::AlignHCenter);
    connect(button_4, &QPushButton::clicked, this, [this] { verifyIfEmailExists_clickHandler(); });
    firstLoginDataScroller->setWidget(firstLoginData);
}

void QuemboHomeView::buildAccountCreated(QWidget* panel)
{
    auto* layout = cardLayout(panel, 36, 12);
    layout->addWidget(headline("account_created", "accountCreatedHeadline"));
    layout->addSpacing(12);
    const std::pair<QLabel**, const char*> rows[] = {
        {&username3, "username3"}, {&pass3, "pass3"}, {&email3, "email3"}};
    const char* const captions[] = {"registration_username", "login_password", "registration_email"};
    for (int i = 0; i < 3; ++i) {
        auto* caption = keyed(new QLabel, captions[i]);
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

void QuemboHomeView::stateApplied(const QString& state)
{
    LoginLook::continueButton(button_6, state == kInitState);
    // Under the login form reached from the question, continue would only lead back to the
    // question; after a password recovery it stays, and leads to the form itself.
    if (state == kInitState02 && !recoveryUnderWay(GLOB::passwordRecoverFailed()))
        panel(kInitState)->setVisible(false);
    if (state == kInitState2) {
        formHeightForEnter();
    } else if (state == kInitState3) {
        username3->setText(GLOB::UserName());
        // One mask character per character: the password is never shown in clear.
        pass3->setText(QString(GLOB::UserPass().size(), QChar(0x2022)));
        email3->setText(GLOB::UserEmail());
    }
}

bool QuemboHomeView::eventFilter(QObject* watched, QEvent* event)
{
    if (m_skin && watched == m_skin->logoNormal()
        && (event->type() == QEvent::Resize || event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        if (isOnStage())
            sizePanels();
        return false;
    }
    if (event->type() == QEvent::KeyPress && m_preventNextKey) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && (widget == this || isAncestorOf(widget))) {
            // The key that sent a registration must not reach the form a second time.
            m_preventNextKey = false;
            qApp->removeEventFilter(this);
            return true;
        }
    }
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field || !registrationFields().contains(field))
        return ui::View::eventFilter(watched, event);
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
    return ui::View::eventFilter(watched, event);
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
        VerificationCodeCreation::userName = username2->text();
        VerificationCodeCreation::userEmail = email2->text();
        QPointer<QuemboHomeView> self(this);
        VerificationCodeCreation::sendCode([self] {
            if (self && VerificationCodeCreation::codeMailSent())
                self->codeSendToUser();
        });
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
