#pragma once
// The home-station view: the device left near the pet. It shows its camera picture, keeps the
// media connection up without limit, obeys the receiver's commands, watches the microphone for
// noise and takes snapshots. An instance that leaves for the setup view or the activities screen
// goes on obeying commands until a newer home-station view takes the media callbacks.
#include "ActivityDetector.h"
#include "platform/ICamera.h"
#include "platform/INativeDialogs.h"
#include "platform/IScheduler.h"
#include "platform/MediaValue.h"
#include "platform/ui/View.h"
#include <QString>
#include <functional>
#include <limits>
#include <memory>

class QLabel;
class QPushButton;
namespace ui {
class VideoDisplay;
}

class SystemActivePublisherNormal : public ui::View {
    Q_OBJECT
public:
    explicit SystemActivePublisherNormal(QWidget* parent = nullptr);
    ~SystemActivePublisherNormal() override;

    // ---- start, run and stop ----
    void view2_creationCompleteHandler();
    void listenRedstatus();
    void onRemoved();
    void ready();
    void connectionError();
    void testConnection();
    void onMinimized_Native(const QString& code);
    void logOutVerUzorion_clickHandler();
    void logoutcallback();
    void setupBtn_clickHandler();
    void activitiesBtn_clickHandler();
    void myactivities(const QString& reply);

    // ---- commands ----
    void sosync(const platform::SlotMap& all);
    void startStreaming();
    void startRecordStreaming(const QString& name);
    void stopSenderStreaming();
    void listenAudio();

    // ---- noise activity ----
    void activity();
    void activityCallback(const QString& reply);

    // ---- camera, picture and snapshots ----
    // Without an index the stored choice; the connection itself happens at the next layout pass.
    void connectsCam(const QString& index = QString());
    void setupCamQuality();
    void orientChanged();
    void setOrient();
    QString getOrient() const;
    void centerVideoDisplay();
    void laterCenter();
    void rotation_clickHandler();
    void showVideoBtn_clickHandler();
    void cam1btn_clickHandler();
    void cam2btn_clickHandler();
    void hqbtn_clickHandler();
    void zoomHomestation();
    void videoZoomMask();
    void createSnapshot();
    static void imageSaved(const QString& reply);
    double getRotationNum() const;
    void sendRecordedStreamActivity();

    // ---- controls ----
    ui::VideoDisplay* vdisplay = nullptr;
    QWidget* cameraoff = nullptr;
    QPushButton* cameraoff01 = nullptr;
    QLabel* statuslbl = nullptr;
    QLabel* activitieslbl = nullptr;
    QPushButton* hqbtn = nullptr;
    QPushButton* lqbtn = nullptr;
    QLabel* hqlbl = nullptr;
    QLabel* lqlbl = nullptr;
    QPushButton* cam1btn = nullptr;
    QPushButton* cam2btn = nullptr;
    QPushButton* changerotationbtn = nullptr;
    QLabel* autosoundoff = nullptr;
    QPushButton* activitiesBtn = nullptr;
    QPushButton* activitiesPicture = nullptr;
    QPushButton* setupPicture = nullptr;
    QPushButton* logoutPanel = nullptr;
    QWidget* topBar = nullptr;
    QWidget* videoContainer = nullptr;
    QWidget* bottomBar = nullptr;

    // ---- state ----
    ActivityDetector detector;
    platform::TimerId reconnTmout = 0;
    bool remoteLogoutReceived = false;
    bool videoOnOff = false;
    bool isRecordingStreaming = false;
    bool autonoise = false;
    bool HQ = false;
    double quality = -1;
    double desktopReceiver = -1;
    double zoomEndHomestation = std::numeric_limits<double>::quiet_NaN();
    QString activeCam = QStringLiteral("");
    QString connectingCamtype = QStringLiteral("");
    std::shared_ptr<platform::ICamera> cam;
    bool pictureMade = false;
    QString orient = QStringLiteral("default");
    double rot2 = 0;
    double ret2 = 0;
    double videoMaskWidth = std::numeric_limits<double>::quiet_NaN();
    double videoMaskHeight = std::numeric_limits<double>::quiet_NaN();

    // Puts the values shared by all instances back (tests).
    static void resetStatics();

    // The activities screen belongs to the receiver's library, which installs its maker at
    // start-up; while none is installed the button leads nowhere.
    static inline std::function<ui::View*()> newActivitiesView;

protected:
    void creationComplete() override;
    void removedFromStage() override;
    void stageResized() override;

private:
    friend class HomeStationHandOver;

    // What the process holds once for all instances.
    struct Shared {
        // One first-use hint: starts repeat during a reconnect loop, and the hint must not pile up.
        std::unique_ptr<platform::INativeDialog> firstUseHint;
    };
    static Shared s;
    static void releaseFirstUseHint();

    void buildControls();
    void layoutParts();
    void fitActivitiesButton();
    void connectCameraNow(const QString& index);
    void showCameraButtons();
    void showFirstUseHint();
    void logoutFailed();
    void releaseEnd();
    void pushSetupView();
    void takeSnapshot();
    void startPublishing();
    void scheduleRestart();
    // Cancels the restart that a lost connection scheduled, if one waits.
    void cancelRestart();
    std::function<void()> guarded(void (SystemActivePublisherNormal::*fn)());

    platform::FrameListenerId m_frameListener = 0;
    bool m_removalArmed = false;
    bool m_endHeld = false; // the home key's logout holds the end of the process
    platform::ListenerId m_orientationListener = 0;
    bool m_placed = false;
    bool m_snapshotWaiting = false;
    // Set by the logout: the connection it closed stays closed.
    bool m_loggingOut = false;
    int m_starts = 0; // the starts of this instance; a connection test knows its own
    bool m_resumeLive = false; // live video was publishing when the connection was lost
};
