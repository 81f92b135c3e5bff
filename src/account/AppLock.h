#pragma once
// The unlock panel of the main screen while the application is locked: the account's user name
// and password, typed or filled in by fingerprint or face, turn the lock off. The third wrong
// try turns it off too, but overwrites the stored credentials so that only a new login by hand
// gets in.
#include "platform/INativeDialogs.h"
#include "platform/IScheduler.h"
#include "platform/Signal.h"
#include <QWidget>
#include <memory>

class QLineEdit;
class QPushButton;

class AppLock : public QWidget {
    Q_OBJECT
public:
    explicit AppLock(QWidget* parent = nullptr);
    ~AppLock() override;

    static constexpr int maxTries = 3;
    static constexpr int reloginDelayMs = 1500;
    // What replaces the stored password and user name after the last wrong try, each followed
    // by the time stamp of that moment.
    static inline const QString passwordOverwrite = QStringLiteral(
        ";vqjxxvbo?t;hd0wt?;flhbmuaptt0zn3:?!x0pd.qxryon8j1?d!ybv7zxg!02vdh.;l?d!!sun7av8bppxx71c9jeqqa:3q::ifpuw23ydes");
    static inline const QString userNameOverwrite = QStringLiteral(
        "ok5:0lls:d9d2v?eyx0gsaxmknuj0;ew;u1rf:c0.48-ttp08kftt6ol1yx?m1!3bpagx.iu;wp7317b:d:9g2l:bc7rd0_sma?2sllqyc-k:g");

    // ---- controls ----
    QLineEdit* usernameReLogin = nullptr;
    QLineEdit* passReLogin = nullptr;
    QPushButton* reLogin = nullptr;

    // Wrong tries on this panel, and whether the biometric unlock is still offered on it.
    int reLoginTries = 0;
    bool digitalIdentityCorrect = true;

    // Takes its share of the screen's width and shows its form.
    void sizeTo(int screenWidth);
    bool isSized() const { return m_sized; }

    // ---- handlers ----
    void reLogin_clickHandler();
    void pass_keyDownHandler(int key);
    void usernameReLogin_clickHandler();
    void authSuccessHandler();
    void authFailedHandler(int code);
    void reloginTimeOut();
    bool listeningForBiometrics() const { return m_success != 0 || m_failure != 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listen();
    void stopListening();
    void closeKeyboard();
    void showAlert(const platform::AlertRequest& request, std::function<void()> onClosed);
    void pushLoginView();

    QWidget* m_form = nullptr;
    bool m_sized = false;
    bool m_swallowNextKey = false;
    platform::ListenerId m_success = 0;
    platform::ListenerId m_failure = 0;
    platform::TimerId m_relogin = 0;
    std::unique_ptr<platform::INativeDialog> m_alert;
};
