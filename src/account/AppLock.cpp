/*
 * Compares typed or biometrically filled credentials with those GLOB holds and, on a match or on
 * the last allowed miss, turns the lock off and pushes a login view. Both ways in meet in
 * reLogin_clickHandler: a biometric success fills the fields and, after a delay, runs the same
 * check as a click. The biometric listeners and the delay timer are kept as ids, with 0 for none,
 * and these ids decide what still has to be connected or cancelled. The form stays hidden until
 * sizeTo has given it a width.
 */
#include "AppLock.h"
#include "LoginLook.h"
#include "core/QUEMBOService.h"
#include "platform/ui/Style.h"
#include "core/FirebaseStats.h"
#include "core/GLOB.h"
#include "platform/Runtime.h"
#include "platform/ui/Navigator.h"
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using platform::text;

namespace {

} // namespace

AppLock::AppLock(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("logoutGroup"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_form = new QWidget(this);
    m_form->setObjectName(QStringLiteral("unlockForm"));
    LoginLook::card(m_form);
    auto* form = new QVBoxLayout(m_form);
    form->setContentsMargins(28, 24, 28, 28);
    form->setSpacing(8);
    usernameReLogin = new QLineEdit(m_form);
    usernameReLogin->setObjectName(QStringLiteral("usernameReLogin"));
    passReLogin = new QLineEdit(m_form);
    passReLogin->setObjectName(QStringLiteral("passReLogin"));
    passReLogin->setEchoMode(QLineEdit::Password);
    reLogin = new QPushButton(text("login"), m_form);
    reLogin->setObjectName(QStringLiteral("reLogin"));
    LoginLook::mainButton(reLogin);
    const std::pair<QLineEdit*, const char*> fields[] = {{usernameReLogin, "registration_username"},
                                                         {passReLogin, "login_password"}};
    // Label names derive from the field's, so usernameReLogin gets usernameReLoginLabel.
    for (const auto& [field, key] : fields) {
        auto* label = new QLabel(text(key), m_form);
        label->setObjectName(field->objectName() + QStringLiteral("Label"));
        ui::setStyleClass(label, QStringLiteral("msg"));
        label->setWordWrap(true);
        label->setBuddy(field);
        LoginLook::field(field);
        field->setPlaceholderText(text(key));
        form->addWidget(label);
        form->addWidget(field);
        form->addSpacing(8);
    }
    form->addWidget(reLogin);
    outer->addWidget(m_form, 0, Qt::AlignHCenter | Qt::AlignTop);
    m_form->setVisible(false);

    // The filter sits on all three controls because the key to be swallowed after a biometric
    // success goes to whichever of them has the focus.
    for (QWidget* w : {static_cast<QWidget*>(usernameReLogin), static_cast<QWidget*>(passReLogin),
                       static_cast<QWidget*>(reLogin)})
        w->installEventFilter(this);
    connect(reLogin, &QPushButton::clicked, this, [this] { reLogin_clickHandler(); });
    connect(passReLogin, &QLineEdit::returnPressed, this, [this] { pass_keyDownHandler(Qt::Key_Return); });
}

AppLock::~AppLock()
{
    // The panel may outlive the installed runtime, and the cleanup below goes through
    // platform::rt().
    if (!platform::installed())
        return;
    stopListening();
    platform::rt().scheduler().cancel(m_relogin);
}

void AppLock::sizeTo(int screenWidth)
{
    // A screen 400 wide gives a form of 240 on a tablet and 360 elsewhere.
    const double share = GLOB::getIstablet() ? 0.6 : 0.9;
    m_form->setFixedWidth(static_cast<int>(screenWidth * share));
    reLogin->setMinimumHeight(reLogin->fontMetrics().height() * 2);
    m_form->setVisible(true);
    m_sized = true;
}

// ---------------------------------------------------------------------------------------------
// unlock check

void AppLock::pass_keyDownHandler(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        reLogin_clickHandler();
}

void AppLock::reLogin_clickHandler()
{
    const QString typedName = usernameReLogin->text();
    const QString storedName = GLOB::UserName();
    // A name stored with one trailing blank, as some keyboards leave it, also matches without it.
    const bool nameMatches = !storedName.isNull()
                             && (storedName == typedName || storedName == typedName + QLatin1Char(' '));
    // Qt treats a null string as equal to an empty one, so without the null checks a stored value
    // that is absent would match an empty field.
    const QString storedPass = GLOB::UserPass();
    const bool passMatches = !storedPass.isNull() && storedPass == passReLogin->text();

    if (nameMatches && passMatches) {
        closeKeyboard();
        FirebaseStats::buttonEvents(QStringLiteral("ReLogin"));
        // A typed unlock offers the biometric way again after an earlier failure had withdrawn it.
        digitalIdentityCorrect = true;
        GLOB::setAppDeactivation(false);
        pushLoginView();
        return;
    }

    // With maxTries at 3, the first and second misses show the alert and return; the third falls
    // through to the overwrite below.
    ++reLoginTries;
    if (reLoginTries < maxTries) {
        platform::AlertRequest request;
        request.title = QStringLiteral("INFO");
        request.message = text("logoutApp01");
        request.theme = platform::DialogTheme::DeviceLight;
        request.cancelable = false;
        request.options = {{QStringLiteral("OK"), platform::OptionStyle::Positive, 1}};
        showAlert(request, {});
        return;
    }
    // The lock gives way, but the stored credentials no longer log in by themselves.
    GLOB::setAppDeactivation(false);
    GLOB::setUserPass(passwordOverwrite + GLOB::ActivityTimeStamp());
    GLOB::setUserName(userNameOverwrite + GLOB::ActivityTimeStamp());
    pushLoginView();
    reLoginTries = 0;
}

// Creates an alert and dismisses it at once without showing it; when no dialog can be created,
// nothing happens.
void AppLock::closeKeyboard()
{
    platform::AlertRequest request;
    request.options = {{QString(), platform::OptionStyle::Cancel, std::nullopt}};
    if (auto dialog = platform::rt().dialogs().createAlert(request))
        dialog->dismiss();
}

void AppLock::pushLoginView()
{
    // An unlock by hand while a biometric success still waits for its delay: the delay must not
    // unlock a second time over the new login view.
    if (m_relogin != 0) {
        platform::rt().scheduler().cancel(m_relogin);
        m_relogin = 0;
        GLOB::hideBusy();
        stopListening();
    }
    QUEMBOService::pushNewLoginView();
}

// The panel owns the dialog through m_alert, so a new alert replaces the previous one. If none can
// be created, onClosed runs right away, so that cleanup tied to closing is not lost.
void AppLock::showAlert(const platform::AlertRequest& request, std::function<void()> onClosed)
{
    m_alert = platform::rt().dialogs().createAlert(request);
    if (!m_alert) {
        if (onClosed)
            onClosed();
        return;
    }
    if (onClosed)
        m_alert->closed.connect([onClosed](int, const QString&) { onClosed(); });
    m_alert->show();
}

// ---------------------------------------------------------------------------------------------
// biometric unlock

void AppLock::usernameReLogin_clickHandler()
{
    // A tap does nothing once a failure has cleared digitalIdentityCorrect. Fingerprint is
    // preferred when both kinds are available.
    auto& bio = platform::rt().biometrics();
    if (!bio.isSupported() || !digitalIdentityCorrect)
        return;
    if (bio.canAuthenticate(platform::BiometricKind::Fingerprint))
        bio.authenticate(platform::BiometricKind::Fingerprint, text("fingerprint_auth"));
    else if (bio.canAuthenticate(platform::BiometricKind::Face))
        bio.authenticate(platform::BiometricKind::Face, text("faceid_auth"));
    listen();
}

void AppLock::listen()
{
    // The ids keep repeated taps from connecting twice, which would run a handler twice for one
    // result. The QPointer turns a late signal into a no-op if the panel is gone.
    auto& bio = platform::rt().biometrics();
    QPointer<AppLock> self(this);
    if (m_success == 0)
        m_success = bio.succeeded.connect([self] {
            if (self)
                self->authSuccessHandler();
        });
    if (m_failure == 0)
        m_failure = bio.failed.connect([self](int code) {
            if (self)
                self->authFailedHandler(code);
        });
}

void AppLock::stopListening()
{
    auto& bio = platform::rt().biometrics();
    bio.succeeded.disconnect(m_success);
    bio.failed.disconnect(m_failure);
    // Zeroed ids let listen() connect again on a later tap and make listeningForBiometrics()
    // false.
    m_success = 0;
    m_failure = 0;
}

void AppLock::authSuccessHandler()
{
    GLOB::showBusy();
    usernameReLogin->setText(GLOB::UserName());
    passReLogin->setText(GLOB::UserPass());
    // Set before the delay starts, so a key press that arrives while the timer runs is already
    // caught by eventFilter.
    m_swallowNextKey = true;
    // A second success during the delay restarts it instead of leaving two timers that would each
    // run the check.
    platform::rt().scheduler().cancel(m_relogin);
    QPointer<AppLock> self(this);
    m_relogin = platform::rt().scheduler().singleShot(reloginDelayMs, [self] {
        if (self)
            self->reloginTimeOut();
    });
}

void AppLock::reloginTimeOut()
{
    // Cleared before the check, so that pushLoginView sees no pending timer and does not repeat
    // the cleanup done here.
    m_relogin = 0;
    GLOB::hideBusy();
    stopListening();
    reLogin_clickHandler();
}

// Codes other than -3 and -2 are ignored: the listeners stay connected and the biometric way stays
// on offer.
void AppLock::authFailedHandler(int code)
{
    // Too many attempts, or the user gave up: the typed unlock stays.
    if (code != -3 && code != -2)
        return;
    // From here a tap on the user name field starts no prompt until a typed unlock on this panel
    // succeeds.
    digitalIdentityCorrect = false;
    platform::AlertRequest request;
    request.title = QStringLiteral("Info");
    request.message = text("faceid_wrong01") + QLatin1Char('\n') + text("faceid_wrong02");
    request.theme = platform::DialogTheme::DeviceLight;
    request.cancelable = false;
    request.options = {{QStringLiteral("OK"), platform::OptionStyle::Cancel, 1}};
    QPointer<AppLock> self(this);
    // The listeners are dropped only when the alert closes, or at once if it could not be created.
    showAlert(request, [self] {
        if (self)
            self->stopListening();
    });
}

bool AppLock::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && m_swallowNextKey) {
        // The key that ends a system's biometric prompt must not act on the filled-in fields.
        m_swallowNextKey = false;
        return true;
    }
    // A release that slid off the field ends no tap.
    if (watched == usernameReLogin && event->type() == QEvent::MouseButtonRelease
        && usernameReLogin->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
        usernameReLogin_clickHandler();
    // The release that starts the prompt is still passed on, so the line edit handles it as an
    // ordinary click.
    return QWidget::eventFilter(watched, event);
}
