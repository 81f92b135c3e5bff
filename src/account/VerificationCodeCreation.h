#pragma once
// The registration's helper with the web service: makes the code that proves the address,
// has it mailed, checks whether an address already has an account, and has the new account's
// data mailed at the end. The pending registration itself lives in PendingRegistrationStore.
//
// Each of the three requests has its own slot: a new one of a kind drops the one still pending.
// A request that never gets an answer lowers the busy overlay and says so to the user.
#include "core/ServiceReply.h"
#include "platform/IWebRequests.h"
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace platform {
class INativeDialog;
}

class VerificationCodeCreation {
public:
    VerificationCodeCreation() = delete;

    // The registration as typed, for the two mail requests; "" until the form fills them.
    static inline QString userName = QStringLiteral("");
    static inline QString userPass = QStringLiteral("");
    static inline QString userEmail = QStringLiteral("");
    static inline QString userPetType = QStringLiteral("");
    static inline QString userPetRace = QStringLiteral("");
    static inline QString userPetName = QStringLiteral("");
    static inline QString userPetAge = QStringLiteral("");

    // The last replies of the code mail and of the account-data mail; none before the first.
    static inline std::optional<ServiceReply> emailData;
    static inline std::optional<ServiceReply> userData;
    // True when the last address check found no account with the address.
    static inline bool emailOfUserNotExisting = false;
    // The message for an address that has an account already; the form sets it before a check.
    static inline QString emailExistsAlert = QStringLiteral("");

    // Six digits from the secure source, kept as text with their leading zeros.
    static void createVerificationCode();
    // Has the stored code mailed to userEmail; `onReply` runs when the service answers.
    static void sendCode(std::function<void()> onReply);
    // Whether the last code mail was sent, as its reply says.
    static bool codeMailSent();
    // Asks whether userEmail has an account; `onNotFound` runs only when it has none.
    static void checkUserEmail(std::function<void()> onNotFound);
    // Has the new account's data mailed to the user; the reply is kept, not acted on.
    static void sendUserData();

    // Back to the start values, dropping pending requests and the open alert (tests).
    static void reset();

private:
    struct State {
        platform::RequestId codeMail = 0;
        platform::RequestId check = 0;
        platform::RequestId dataMail = 0;
        std::unique_ptr<platform::INativeDialog> existsAlert;
    };
    static State& state();

    static void send(platform::RequestId& slot, platform::WebRequest request,
                     std::function<void(const QByteArray&)> onReply);
};
