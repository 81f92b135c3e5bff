#include "QuemboHomeView.h"
#include "PasswordReset.h"
#include "PendingRegistrationStore.h"
#include "core/RequestFailedNotice.h"
#include "LoginLook.h"
#include "PictureLanguage.h"
#include "VerificationCodeCreation.h"
#include "core/AppSettings.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "platform/Runtime.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/Style.h"
#include "skins/ViewSkinLowTop.h"
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using platform::text;

namespace {

const QString kFalsch = QStringLiteral("falsch");
const QString kErhalten = QStringLiteral("erhalten");
const QString kErhalten2 = QStringLiteral("erhalten2");

bool recoveryUnderWay(const QString& state)
{
    return state == kFalsch || state == kErhalten || state == kErhalten2;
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

    addPanel(kInitState1); // its question: ensureAccountQuestion
    addPanel(kInitState2); // its form: ensureRegistrationForm
    addPanel(kInitState3); // its screen: ensureAccountCreated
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
    auto* welcome = LoginLook::keyed(new QLabel, "start_welcome");
    welcome->setObjectName(QStringLiteral("startWelcome"));
    LoginLook::textOnGradient(welcome, "header");
    auto* intro = LoginLook::keyed(new QLabel, "start_intro");
    intro->setObjectName(QStringLiteral("startIntro"));
    LoginLook::textOnGradient(intro, "msgUseAs");
    includeIn(welcome, {kInitState});
    includeIn(intro, {kInitState});
    button_6 = LoginLook::keyed(new QPushButton, "continue");
    button_6->setObjectName(QStringLiteral("button_6"));
    LoginLook::skinContinueButton(button_6);
    layout->addWidget(welcome);
    layout->addWidget(intro);
    layout->addWidget(button_6, 0, Qt::AlignHCenter);
    connect(button_6, &QPushButton::clicked, this, [this] { button6_clickHandler(); });
}

void QuemboHomeView::ensureAccountQuestion()
{
    if (yesDE)
        return;
    QWidget* p = panel(kInitState1);
    auto* layout = new QVBoxLayout(p);
    layout->setContentsMargins(0, 0, 0, 24);
    auto* question = LoginLook::keyed(new QLabel, "account_question");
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
    formBuilt();
}

void QuemboHomeView::buildLoginForm()
{
    LoginLook::cardLayout(addPanel(kInitState02), 36, 20); // its form: ensureLoginForm
}

void QuemboHomeView::ensureLoginForm()
{
    if (username02)
        return;
    auto* layout = panel(kInitState02)->layout();
    auto* title = LoginLook::headline("login_headline", "loginHeadline");
    username02 = LoginLook::formField("registration_username", "username02");
    pass02 = LoginLook::formField("login_password", "pass02");
    pass02->setEchoMode(QLineEdit::Password);
    button_9 = LoginLook::keyed(new QPushButton, "login");
    button_9->setObjectName(QStringLiteral("button_9"));
    LoginLook::mainButton(button_9);
    layout->addWidget(title);
    layout->addWidget(username02);
    layout->addWidget(pass02);
    layout->addWidget(button_9);
    connect(button_9, &QPushButton::clicked, this, [this] { button9_clickHandler(); });
    connect(pass02, &QLineEdit::returnPressed, this, [this] { pass_keyDownHandler(Qt::Key_Return); });
    formBuilt();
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
    if (firstLoginData) {
        m_formLogoSpace->changeSize(0, logoHeight, QSizePolicy::Minimum, QSizePolicy::Fixed);
        firstLoginData->layout()->invalidate();
    }

    // The answers side by side, square, and together with the question and the continue card
    // within the room below the logo.
    const int room = height() - logoHeight;
    const int side = std::max(0, std::min((panelWidth - 24) / 2, static_cast<int>(room * 0.36)));
    for (QPushButton* b : {yesDE, noDE, yesFR, noFR, yesPT, noPT, yesES, noES, yesEN, noEN}) {
        if (b)
            b->setFixedSize(side, side);
    }
    const int finishWidth = std::min(panelWidth * 3 / 4, room / 2);
    for (QPushButton* b : {homeDE, homeFR, homePT, homeES, homeEN}) {
        if (b)
            b->setFixedSize(finishWidth, finishWidth * 140 / 600);
    }

    // Arrow above label: the arrow takes two thirds of the button's height.
    for (QPushButton* b : {button_6, button_4}) {
        if (!b)
            continue;
        const int line = b->fontMetrics().height();
        b->setFixedSize(std::max(panelWidth / 2, line * 6), line * 4);
    }
    if (button_9)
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

void QuemboHomeView::formBuilt()
{
    // Sized as the other panels were, if they already were, and again once shown.
    if (isOnStage())
        sizePanels();
    m_formJustBuilt = true;
}

void QuemboHomeView::stateApplying(const QString& state)
{
    if (state == kInitState1)
        ensureAccountQuestion();
    else if (state == kInitState2)
        ensureRegistrationForm();
    else if (state == kInitState02)
        ensureLoginForm();
    else if (state == kInitState3)
        ensureAccountCreated();
}

void QuemboHomeView::stateApplied(const QString& state)
{
    // A form made for this state was sized before it was shown; once shown its controls have
    // the sheet's fonts, which some of its sizes follow.
    if (m_formJustBuilt) {
        m_formJustBuilt = false;
        if (isOnStage()) {
            sizePanels();
            m_column->activate();
        }
    }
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
    if (swallowSentKey(watched, event))
        return true;
    registrationFieldEvent(watched, event);
    return ui::View::eventFilter(watched, event);
}
