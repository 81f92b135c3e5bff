#include "QuemboHomeView.h"
#include "core/AppSettings.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "core/SettingsStore.h"
#include "platform/Runtime.h"
#include "platform/ui/Navigator.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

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

QString text(const char* key)
{
    return platform::rt().strings().get(QLatin1String(key));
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
    m_column = new QVBoxLayout(this);
    m_column->addStretch(1);

    // start screen
    {
        // The continue button stays shown on the account question and the login form.
        auto* layout = new QVBoxLayout(addPanel(kInitState, {kInitState, kInitState1, kInitState02}));
        button_6 = new QPushButton(text("continue"));
        button_6->setObjectName(QStringLiteral("button_6"));
        layout->addWidget(button_6);
        connect(button_6, &QPushButton::clicked, this, [this] { button6_clickHandler(); });
    }
    // account question: one pair of pictures per language
    {
        auto* layout = new QHBoxLayout(addPanel(kInitState1));
        struct Pair {
            QPushButton** yes;
            QPushButton** no;
            const char* suffix;
            const char* yesText;
            const char* noText;
        };
        const Pair pairs[] = {
            {&yesDE, &noDE, "DE", "Ja", "Nein"},      {&yesFR, &noFR, "FR", "Oui", "Non"},
            {&yesPT, &noPT, "PT", "Sim", "Não"},      {&yesES, &noES, "ES", "Sí", "No"},
            {&yesEN, &noEN, "EN", "Yes", "No"},
        };
        for (const Pair& pair : pairs) {
            *pair.yes = new QPushButton(QString::fromUtf8(pair.yesText));
            (*pair.yes)->setObjectName(QStringLiteral("yes") + QLatin1String(pair.suffix));
            *pair.no = new QPushButton(QString::fromUtf8(pair.noText));
            (*pair.no)->setObjectName(QStringLiteral("no") + QLatin1String(pair.suffix));
            layout->addWidget(*pair.yes);
            layout->addWidget(*pair.no);
            (*pair.yes)->hide();
            (*pair.no)->hide();
            connect(*pair.yes, &QPushButton::clicked, this, [this] { button10_clickHandler(); });
            connect(*pair.no, &QPushButton::clicked, this, [this] { button7_clickHandler(); });
        }
    }
    // registration form and account-created screen: their controls come with the registration
    addPanel(kInitState2);
    addPanel(kInitState3);
    // login form
    {
        auto* layout = new QVBoxLayout(addPanel(kInitState02));
        username02 = new QLineEdit;
        username02->setObjectName(QStringLiteral("username02"));
        pass02 = new QLineEdit;
        pass02->setObjectName(QStringLiteral("pass02"));
        pass02->setEchoMode(QLineEdit::Password);
        button_9 = new QPushButton(text("login"));
        button_9->setObjectName(QStringLiteral("button_9"));
        layout->addWidget(username02);
        layout->addWidget(pass02);
        layout->addWidget(button_9);
        connect(button_9, &QPushButton::clicked, this, [this] { button9_clickHandler(); });
        connect(pass02, &QLineEdit::returnPressed, this, [this] { pass_keyDownHandler(Qt::Key_Return); });
    }
    m_column->addStretch(1);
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
        GLOB::SER()->firstLogIn(name, password, [self](const QString& reply) {
            if (self)
                self->logincallback(reply);
        }, [self] {
            if (self)
                self->automaticLoginFailed();
        });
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
}

void QuemboHomeView::chooseLanguage()
{
    const QStringList preferred = platform::rt().device().preferredLanguages();
    const QString first = preferred.isEmpty() ? QString() : preferred.first().toUpper();
    static const std::pair<const char*, const char*> codes[] = {
        {"PT", "pt_BR"}, {"DE", "de_DE"}, {"FR", "fr_FR"}, {"ES", "es_ES"}};
    QString language = GLOB::getLanguage();
    for (const auto& [needle, code] : codes) {
        if (first.contains(QLatin1String(needle))) {
            language = QLatin1String(code);
            break;
        }
    }
    GLOB::setLanguage(language);
    platform::rt().strings().setLocale(language);
}

bool QuemboHomeView::registrationPending() const
{
    // The registration keeps its pending state in the "verification" store across restarts.
    return SettingsStore(QStringLiteral("verification"))
        .absentBool(QStringLiteral("verificationNotCompleted"), false);
}

void QuemboHomeView::button6_clickHandler()
{
    if (recoveryUnderWay(GLOB::passwordRecoverFailed())) {
        setCurrentState(kInitState02);
        return;
    }
    if (registrationPending()) {
        setCurrentState(kInitState2);
        return;
    }
    setCurrentState(kInitState1);
    showAccountQuestion();
}

void QuemboHomeView::showAccountQuestion()
{
    const QString language = GLOB::getLanguage();
    const std::pair<QPushButton*, QPushButton*> de{yesDE, noDE}, fr{yesFR, noFR}, pt{yesPT, noPT},
        es{yesES, noES}, en{yesEN, noEN};
    const auto chosen = language == QLatin1String("de_DE")   ? de
                        : language == QLatin1String("fr_FR") ? fr
                        : language == QLatin1String("pt_BR") ? pt
                        : language == QLatin1String("es_ES") ? es
                                                             : en;
    for (const auto& pair : {de, fr, pt, es, en}) {
        const bool on = pair == chosen;
        pair.first->setVisible(on);
        pair.second->setVisible(on);
    }
}

void QuemboHomeView::button10_clickHandler()
{
    setCurrentState(kInitState02);
    closeSoftKeyboard();
}

void QuemboHomeView::button7_clickHandler()
{
    // The registration form fills this state's panel.
    setCurrentState(kInitState2);
}

void QuemboHomeView::button9_clickHandler()
{
    button_9->setFocus();
    GLOB::setTermsAccepted(false);
    GLOB::setFirstInstall(true);
    auto* service = GLOB::SER();
    if (username02->text().isEmpty() || pass02->text().isEmpty()) {
        platform::AlertSpec spec;
        spec.title = text("alert_wrong_user_data01");
        spec.message = text("please_fill_out_all_fields");
        spec.theme = platform::DialogTheme::DeviceLight;
        spec.options.append({QStringLiteral("OK"), platform::OptionStyle::Cancel, std::nullopt});
        showDialog(m_emptyFieldsAlert, spec, nullptr);
    } else {
        closeSoftKeyboard();
        m_automaticLogin = false;
        QPointer<QuemboHomeView> self(this);
        service->firstLogIn(username02->text(), pass02->text(), [self](const QString& reply) {
            if (self)
                self->logincallback(reply);
        });
    }
    service->recoverUserDataWrong(QStringLiteral("undefined"));
}

void QuemboHomeView::pass_keyDownHandler(int key)
{
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && currentState() == kInitState02)
        button9_clickHandler();
}

void QuemboHomeView::logincallback(const QString& reply)
{
    if (!reply.isNull()) {
        if (GLOB::navig)
            GLOB::navig->pushView(GLOB::SetupFirst());
        return;
    }
    const QString status = GLOB::SER()->firstLoginXML.status;
    if (!recoveryUnderWay(GLOB::passwordRecoverFailed())
        && (status == QLatin1String("Username unknown") || status == QLatin1String("Password invalid"))) {
        setCurrentState(kInitState02);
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
    platform::AlertSpec spec;
    spec.title = text("alert_wrong_user_data01");
    spec.cancelable = false;
    if (GLOB::getIsPhone()) {
        spec.message = text("alert_wrong_user_data02");
        spec.theme = platform::DialogTheme::DeviceLight;
        // Added without indexes: they report their positions 1, 2 and 3.
        spec.options.append({text("alert_wrong_user_data03"), platform::OptionStyle::Default, std::nullopt});
        spec.options.append({text("alert_wrong_user_data04"), platform::OptionStyle::Positive, std::nullopt});
        spec.options.append({text("alert_wrong_user_data05"), platform::OptionStyle::Cancel, std::nullopt});
        showDialog(m_wrongDataAlert, spec, &QuemboHomeView::alertWrongUserDataPhone_closedHandler);
    } else {
        spec.message = text("userdata_tablet_pc_wrong01") + QStringLiteral("\n\n")
                       + text("userdata_tablet_pc_wrong02") + QLatin1Char('\n')
                       + text("userdata_tablet_pc_wrong03") + QLatin1Char('\n')
                       + text("userdata_tablet_pc_wrong04");
        spec.theme = platform::DialogTheme::DeviceDefault;
        spec.options.append({QStringLiteral("Support"), platform::OptionStyle::Default, 1});
        spec.options.append({QStringLiteral("OK"), platform::OptionStyle::Default, 2});
        showDialog(m_wrongDataAlert, spec, &QuemboHomeView::alertWrongUserDataTablet_closedHandler);
    }
}

void QuemboHomeView::alertWrongUserDataPhone_closedHandler(int index)
{
    if (index == 3) {
        // The password reset takes over from here; the view stays at the login form.
        return;
    }
    GLOB::SER()->recoverUserDataWrong(kErhalten);
    if (GLOB::navig)
        GLOB::navig->pushView(new QuemboHomeView());
}

void QuemboHomeView::alertWrongUserDataTablet_closedHandler(int index)
{
    if (index == 1)
        platform::rt().opener().openMail(AppSettings::supportEmail(), QStringLiteral("User Data Reset"));
}

void QuemboHomeView::closeSoftKeyboard()
{
    // An empty dialog made and dismissed unseen takes the input focus off the text fields.
    platform::AlertSpec spec;
    spec.options.append({QString(), platform::OptionStyle::Cancel, std::nullopt});
    if (auto dialog = platform::rt().dialogs().createAlert(spec))
        dialog->dismiss();
}

void QuemboHomeView::showDialog(std::unique_ptr<platform::INativeDialog>& slot,
                                const platform::AlertSpec& spec, void (QuemboHomeView::*handler)(int))
{
    slot = platform::rt().dialogs().createAlert(spec);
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
