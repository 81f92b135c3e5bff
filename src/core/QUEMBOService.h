#pragma once
// The client of the web service that keeps accounts, station pairs, activities, snapshots,
// names of recorded streams and push tokens. One instance, GLOB's SER.
//
// Every operation returns at once; its completion runs later on the event thread, at most once.
// A completion that takes a text gets a null QString where the service refused or sent nothing
// usable. No URL, body, password, device key or token is ever written to a log.
#include "LoginResponse.h"
#include "StationPair.h"
#include "platform/IScheduler.h"
#include "platform/IWebRequests.h"
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace platform {
class INativeDialog;
}
namespace ui {
class Navigator;
class View;
}

class QUEMBOService {
public:
    using TextCompletion = std::function<void(const QString& reply)>;
    using BoolCompletion = std::function<void(bool ok)>;
    using Completion = std::function<void()>;

    QUEMBOService();
    ~QUEMBOService();
    QUEMBOService(const QUEMBOService&) = delete;
    QUEMBOService& operator=(const QUEMBOService&) = delete;

    // The base of the relative paths (activities, snapshots, stream names, stored media): the
    // web-service origin until a login reply names another secure one.
    static inline QString GLOBAL_PATH;
    // The media-server connection URL: empty until the init document or a login names one.
    static inline QString RED5_PATH;
    // The head of the recording-control value: empty until a login names one.
    static inline QString RECORDVIDEO_PATH;

    // The device key of the last successful login or registration reply.
    QString devkey;
    // The last reply of the first login step or of either registration request, whatever it said.
    LoginResponse firstLoginXML;
    // The activity this device saved last in this run; empty at start.
    QString activityID = QStringLiteral("");

    // The account's station pairs, in document order, as the last login reply lists them.
    QList<StationPair> licenses() const;

    // The login view and the media connection live in the libraries above this client, which
    // install these once at start-up; one not installed does nothing.
    struct Hooks {
        // Made as the navigator's child: a view that only changes parent when it is pushed has
        // every one of its widgets restyled then.
        std::function<ui::View*(ui::Navigator* parent)> newLoginView;
        // After a second login step that said OK: gets the media connection going.
        std::function<void()> connectMedia;
        // At a logout: closes the media connection and lets go of the microphone.
        std::function<void()> closeMedia;
    };
    static inline Hooks hooks;
    // Pushes a new login view on GLOB's navigator, or on the given one while GLOB has none.
    static void pushNewLoginView(ui::Navigator* fallback = nullptr);

    // ---- session and account ----
    void init();
    // `onNetworkFailure` runs after the client's own fallback, for a caller that must not be left
    // waiting for an answer that never comes; `warned` says whether the fallback told the user.
    void firstLogIn(const QString& userName, const QString& password, TextCompletion completion,
                    std::function<void(bool warned)> onNetworkFailure = {});
    // `onNetworkFailure` runs when no answer came, or one without a status, so the caller can
    // offer the role start again.
    void secondLogIn(const QString& pairId, const QString& role, BoolCompletion completion,
                     Completion onNetworkFailure = {});
    void registerIn(const QString& userName, const QString& password, const QString& email,
                    const QString& phoneNumber, const QString& language, const QString& petType,
                    const QString& petRace, const QString& petName, const QString& petAge,
                    TextCompletion completion, Completion onNetworkFailure = {});
    void registerInEmailVerification(const QString& userName, const QString& password,
                                     const QString& email, const QString& phoneNumber,
                                     const QString& language, const QString& petType,
                                     const QString& petRace, const QString& petName,
                                     const QString& petAge, TextCompletion completion,
                                     Completion onNetworkFailure = {});
    // `onNetworkFailure` runs when no answer came: the media connection is closed by then.
    void logOut(Completion completion, Completion onNetworkFailure = {});
    void recoverUserDataWrong(const QString& state);

    // ---- station use ----
    void alive(double status);
    void newActivityIn(const QString& name, const QString& description, const QString& time,
                       const QString& loudness, const QString& actiontaken,
                       const QString& streampath, const QString& imagepath,
                       TextCompletion completion, double rotation);
    // `onNetworkFailure` runs after the client's own fallback; `warned` as for the first login step.
    void myActivities(TextCompletion completion,
                      std::function<void(bool warned)> onNetworkFailure = {});
    void sendImage(const QByteArray& jpegBytes, TextCompletion completion);
    // `noName` runs when no name can come: a reply that cannot be read or a request that failed.
    void newStreamName(TextCompletion completion, Completion noName = {});
    void recordVideoWowza();
    void RegisterNotification(const QString& token);

private:
    using Form = QList<QPair<QString, QString>>;
    // The operations that keep one pending completion: a new request of one aborts the last.
    enum class Op { Init, FirstLogIn, SecondLogIn, RegisterIn, RegisterInEmailVerification,
                    LogOut, MyActivities, SendImage, NewStreamName };
    using ReplyHandler = std::function<void(const QByteArray& body)>;

    void send(std::optional<Op> op, platform::WebRequest request, ReplyHandler onReply,
              Completion onNetworkFailure);
    void post(std::optional<Op> op, const QString& url, const Form& form, ReplyHandler onReply,
              Completion onNetworkFailure);
    void registration(Op op, bool storeInGlob, const QString& userName, const QString& password,
                      const QString& email, const QString& phoneNumber, const QString& language,
                      const QString& petType, const QString& petRace, const QString& petName,
                      const QString& petAge, TextCompletion completion,
                      Completion onNetworkFailure);
    // Keeps a login or registration reply as firstLoginXML and, when it says OK, takes the
    // account's ids from it. False when it did not say OK.
    bool takeAccountReply(const QByteArray& body);
    Form myVars(bool withLicense = true) const;
    void sendPushToken();
    // True when it took the user back to the login view with its warning.
    bool lostConnection();
    static QString origin();

    QString m_userId = QStringLiteral("");
    QString m_deviceId = QStringLiteral("");
    QString m_phoneType = QStringLiteral("");
    QString m_email = QStringLiteral("");
    QString m_pushToken = QStringLiteral("");

    std::map<Op, platform::RequestId> m_pending;
    std::set<platform::RequestId> m_inFlight;
    std::set<platform::TimerId> m_timers;
    std::unique_ptr<platform::INativeDialog> m_internetAlert;
};
