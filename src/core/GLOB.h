#pragma once
// The one holder of process-wide state: the settings kept on the device, the values of the
// current run, the constants of the build and the helpers every screen uses. All static.
#include <QString>
#include <functional>
#include <limits>

namespace ui {
class Navigator;
class View;
}
class QUEMBOService;
class BusyPopup;

// The values of the current run, in memory only (outside GLOB so that its defaults are
// complete where GLOB declares its one instance).
struct GLOBRunValues {
    ui::Navigator* navig = nullptr;
    QUEMBOService* SER = nullptr;
    QString licenseID;            // null until a pair is chosen
    QString devID = QStringLiteral("");
    double aliveStatus = std::numeric_limits<double>::quiet_NaN();
    bool homeStationRunning = false;
    bool receiverRunning = false;
    bool lostConnectionHandled = false;
    bool recordingCodec = false;
    QString videoFileName = QStringLiteral("");
    bool remoteLogoutAlert = false;
    bool goToActivities = false;
    double screenSize = std::numeric_limits<double>::quiet_NaN();
    QString language = QStringLiteral("en_US");
    BusyPopup* busy = nullptr;
    // in-memory fallbacks of the settings that have one
    bool isPublisherMemory = true;
    double micGainMemory = 0;
    double micDetectionTimeMemory = 120;
    double selDetectionSoundMemory = 1;
};

class GLOB {
public:
    GLOB() = delete;

    // ---- settings kept on the device (store "qmbo"; the password in protected storage) ----
    static bool termsAccepted();
    static void setTermsAccepted(bool v);
    static bool firstInstall();
    static void setFirstInstall(bool v);
    static bool askPermissionsFirstInstall();
    static void setAskPermissionsFirstInstall(bool v);
    static QString GEOIP();
    static void setGEOIP(const QString& v);
    static bool AppDeactivation();
    static void setAppDeactivation(bool v);
    static bool videoDownloadReminder();
    static void setVideoDownloadReminder(bool v);
    static bool firstUseVerUzorion();
    static void setFirstUseVerUzorion(bool v);
    static QString selcam();
    static void setSelcam(const QString& v);
    static bool autonoise();
    static void setAutonoise(bool v);
    static bool homestationActivated();
    static void setHomestationActivated(bool v);
    // Texts that may be null: a null QString stands for null.
    static QString UserID();
    static void setUserID(const QString& v);
    static QString UserName();
    static void setUserName(const QString& v);
    static QString UserEmail();
    static void setUserEmail(const QString& v);
    static QString passwordRecoverFailed();
    static void setPasswordRecoverFailed(const QString& v);
    static QString UserPass();
    static void setUserPass(const QString& v);
    static bool isPublisher();
    static void setIsPublisher(bool v);
    static double micGain();
    static void setMicGain(double v);
    // Sets the gain of the shared microphone while one is held. The audio
    // service installs it; the core cannot reach the station library's microphone itself.
    static inline std::function<void(double)> onMicGainChanged;
    static double micDetectionTime();
    static void setMicDetectionTime(double v);
    static double selDetectionSound();
    static void setSelDetectionSound(double v);

    // ---- values of the current run (memory only) ----
    using RunValues = GLOBRunValues;
    static inline RunValues run;
    static inline ui::Navigator*& navig = run.navig;
    static inline QString& licenseID = run.licenseID;
    static inline QString& devID = run.devID;
    static inline double& aliveStatus = run.aliveStatus;
    static inline bool& homeStationRunning = run.homeStationRunning;
    static inline bool& receiverRunning = run.receiverRunning;
    static inline bool& lostConnectionHandled = run.lostConnectionHandled;
    static inline bool& recordingCodec = run.recordingCodec;
    static inline QString& videoFileName = run.videoFileName;
    static inline bool& remoteLogoutAlert = run.remoteLogoutAlert;
    static inline bool& goToActivities = run.goToActivities;
    static inline double& screenSize = run.screenSize;
    static constexpr double maxGain = 50;

    // The one web-service client, made at first use.
    static QUEMBOService* SER();

    // Puts every run value back to its start value and forgets the client (tests).
    static void reset();

    // ---- constants of the build ----
    static inline const QString AppVersion = QStringLiteral("Tavrix Android v. 1.1.644 | ARMV8");
    static inline const QString architecture = QStringLiteral("armv8");
    static inline const QString AppVersionGoogle = QStringLiteral("Android_11644_v8");
    static inline const QString versionUserOwnsArmv7 = QStringLiteral("1.1.643");
    static inline const QString versionUserOwnsArmv8 = QStringLiteral("1.1.644");
    static QString AppVersionStartScreen();
    static QString pushNotificationID();

    // ---- device, screen and language helpers ----
    static bool getIsPhone();
    static bool getIstablet();
    static int DeviceResolution();
    static int androidScreenHeight();
    static bool getIsLandscape();
    static QString UID();       // null when unknown
    static QString PhoneType(); // null when unknown
    static QString ActivityTimeStamp();
    static void setLanguage(const QString& code);
    static QString getLanguage();
    // The language of the device's first preferred language when it is one of ours (the current
    // one otherwise), also given to the localized texts.
    static void takeDeviceLanguage();

    // ---- pop-ups and the busy overlay ----
    static void alert(const QString& title, const QString& message);
    static void alertAskPermission();
    static void alertFotoDisplay(const QString& source);
    static void showBusy();
    static void hideBusy();

    // The view a successful first login step leads to: a new main screen. Null until the
    // account screens have installed their opener.
    static ui::View* SetupFirst();

    // The pop-ups and the main screen are widgets of the libraries above this one; each of those
    // installs its openers here once at start-up. An opener not installed opens nothing.
    struct Openers {
        std::function<void(const QString& title, const QString& message)> alert;
        std::function<void()> alertAskPermission;
        std::function<void(const QString& source)> alertFotoDisplay;
        std::function<void()> showBusy;
        std::function<void()> hideBusy;
        std::function<ui::View*()> setupFirst;
    };
    static inline Openers openers;

private:
    // Deletes the web-service client; kept apart from reset() with SER() itself.
    static void dropService();
};
