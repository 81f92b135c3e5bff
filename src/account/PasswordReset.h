#pragma once
// Gives a user who has forgotten the password a new one by e-mail: the user types the account's
// address, the web service names the account, and a new random password for it is handed to the
// service, which sets it and mails it. How it ended reaches the next login view as its recovery
// state. Static state only; no instances.
#include "platform/IScheduler.h"
#include "platform/IWebRequests.h"
#include <QString>
#include <memory>

namespace platform {
class INativeDialog;
struct AlertRequest;
}

class PasswordReset {
public:
    PasswordReset() = delete;

    // Texts the login view fills from the bundle before it offers the reset.
    static inline QString userdata_headline;
    static inline QString userdata_email_input;
    static inline QString userdata_email_wrong;
    static inline QString userdata_email_wrong01;
    static inline QString userdata_email_try01;
    static inline QString userdata_email_try02;
    static inline QString verified_01;
    static inline QString verified_02;
    static inline QString verified_03;
    static inline QString verified_04;
    static inline QString verified_05;
    static inline QString emailPasswordResetInfo01;
    static inline QString emailPasswordResetInfo02;
    static inline QString emailPasswordResetInfoCancel;
    static inline QString emailPasswordResetInfoSend;

    // The address typed last.
    static inline QString userEmail = QStringLiteral("");

    // Opens the e-mail dialog; the rest follows from the answers. Nothing without native dialogs.
    static void checkUserIDStart();

    // Ten characters drawn uniformly from the secure source over the reset's alphabet.
    static QString createRandomPassword();

    // Back to the start values, dropping requests, timers and dialogs (tests).
    static void reset();

private:
    struct State {
        platform::RequestId lookup = 0;
        platform::RequestId newPassword = 0;
        platform::TimerId infoDelay = 0;
        std::unique_ptr<platform::INativeDialog> dialog;
    };
    static State& state();

    static void checkEmailofUser();
    static void loadUserDataFirstTime();
    static void loadUserDataSecondTime();
    static void lookup(void (*onReply)(const QByteArray&));
    static void xmlLoadedFirstTime(const QByteArray& body);
    static void xmlLoadedSecondTime(const QByteArray& body);
    static void checkEmailofUser01();
    static void notRecognised();
    static void sendNewPassword(const QString& uid);
    static void emailSentToUser();
    static void emailPasswordResetInfo();
    static void pushLoginView();
    static void showDialog(const platform::AlertRequest& request, void (*onClosed)(int, const QString&));
};
