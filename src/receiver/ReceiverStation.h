#pragma once
// The receiver view: the device the owner carries. It plays the home station's picture, sends
// commands through the pair's shared object and reacts to what the home station reports.
//
// The view's work is spread over five sources by concern: start, frames, reconnection and
// logout (ReceiverStation.cpp), the controls (ReceiverStationControls.cpp), the commands
// (ReceiverStationCommands.cpp), the handling of the shared object's changes
// (ReceiverStationSync.cpp) and the picture's placement, turn and zoom (ReceiverStationPicture.cpp).
#include "platform/IScheduler.h"
#include "platform/MediaValue.h"
#include "platform/ui/View.h"
#include <QPixmap>
#include <QString>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
namespace platform {
class INativeDialog;
}
namespace ui {
class VideoDisplay;
}

class ReceiverStation : public ui::View {
    Q_OBJECT
public:
    explicit ReceiverStation(QWidget* parent = nullptr);
    ~ReceiverStation() override;

    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    static constexpr int startDelayMs = 100;
    static constexpr int reconnectDelayMs = 2000;
    static constexpr int maxReconnectTries = 10;
    static constexpr int logoutDelayMs = 200;

    // ---- start, frames, connection, logout ----
    void laterConnect();
    void listenRedstatus();
    void connectionError();
    void ready();
    void onMinimized_Native(const QString& code);
    void logOutBtn_clickHandler();
    void myactivities(const QString& reply);

    // ---- commands ----
    void liveVideoOn_clickHandler();
    void liveVideoOff01_clickHandler();
    void liveVideoOff_clickHandler();
    void recordOn_clickHandler();
    void recordOff_clickHandler();
    void button1_clickHandler();
    void talkToPet_clickHandler();
    void switchcamera01_clickHandler();
    void hqbtn_clickHandler();
    void desktophqOn_clickHandler();
    void desktophqOff_clickHandler();
    void autosoundbtn_clickHandler();
    void activitiesBtn_clickHandler();

    // ---- what the home station reports ----
    void sosync(const platform::SlotMap& all);

    // ---- the picture ----
    enum class Correction { None, TurnTo0, TurnTo90, TurnBy180 };
    void centerVideoDisplay(const std::optional<QString>& orientation = std::nullopt,
                            Correction correction = Correction::None);
    void changerotation(const QString& orientation);
    void videoZoomMask();
    void zoomIn_clickHandler();
    void zoomOut_clickHandler();
    void rotation_clickHandler();
    // The sizes of the bars and the video area, by orientation, device class and screen height.
    void sizeGroups();
    void applySizes();

    // The home-key logout of a receiver whose view has already gone to the activities screen:
    // the same steps without the view's controls.
    static void homeKeyWithoutView();
    // A receiver logout that got no answer: the view or the connecting dialog sent it.
    static void logoutFailed();

    // ---- controls ----
    QWidget* topmenue = nullptr;
    QWidget* vgroupHeight = nullptr;
    QWidget* videoGroup = nullptr;
    ui::VideoDisplay* vdisplay = nullptr;
    QPushButton* liveVideoOnBtn = nullptr;
    QPushButton* liveVideoOffBtn = nullptr;
    QPushButton* recordVideoOn = nullptr;
    QPushButton* recordVideoOff = nullptr;
    QPushButton* takesnapshotbtn = nullptr;
    QPushButton* talktopetbtn = nullptr;
    QPushButton* stoptalktopetbtn = nullptr;
    QPushButton* switchcamerabtn = nullptr;
    QPushButton* changerotationbtn = nullptr;
    QWidget* zoomButtons = nullptr;
    QPushButton* zoominbtn = nullptr;
    QPushButton* zoomoutbtn = nullptr;
    QLabel* zoomTextNeu = nullptr;
    QLabel* zoomEndText = nullptr;
    QPushButton* hqbtn = nullptr;
    QPushButton* lqbtn = nullptr;
    QWidget* desktophqgroup = nullptr;
    QPushButton* desktophqon = nullptr;
    QPushButton* desktophqoff = nullptr;
    QPushButton* autosoundgroup = nullptr;
    QPushButton* activityReport = nullptr;
    QPushButton* exitbtnGroup = nullptr;
    QLabel* statuslbl = nullptr;
    QLabel* activitieslbl = nullptr;
    QWidget* bottomBar = nullptr;
    QLabel* buttonHeight = nullptr;

    // ---- state of this instance ----
    bool liveStreaming = false;
    bool recordstream = false;
    bool recordVideoStart = false;
    bool switchCamAction = false;
    bool talking = false;
    bool HQ = false;
    double desktoptrue = NaN;
    double desktophqclick = 0;
    double synchro = NaN;
    double reconnectTries = 0;
    bool reconnectionDueToError = false;
    bool showVideoRecordPopUp = true;
    bool autonoise = false;
    bool androidHomestationTablet = false;
    bool androidHomestationPhone = false;
    bool appleHomestationTablet = false;
    bool appleHomestationPhone = false;
    bool desktopHomestation = false;
    bool androidHomestationFrontCam = false;
    bool androidHomestationBackCam = false;
    bool noDeviceDetected = false;
    int camnumber = 0;
    QString recordedStreamName = QStringLiteral("");
    platform::TimerId reconnectTimer = 0;
    bool hasPlayer = false;

    int zoomEnd = 0;
    bool zoomInStatus = false;
    bool zoomOutStatus = false;
    double videoMaskWidth = NaN;
    double videoMaskHeight = NaN;
    double rot3 = 0;
    double rot4 = 0;

    // The frame pictures chosen at the last placement; the one shown is composed of them.
    QPixmap videoFrame;
    QPixmap videoFrameRec;
    QPixmap videoFrame01;
    QPixmap videoFrameRec01;

    // Opacity as the controls carry it (1 unless set).
    static double opacity(const QWidget* control);

    // The kinds of wait the commands open; at most one of each.
    enum class Wait { Ready, Stop, CamSwitch, Logout };
    bool waitOpen(Wait kind) const { return m_waits.count(kind) > 0; }

protected:
    void creationComplete() override;
    void removedFromStage() override;
    void stageResized() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The heights of the groups in percent of the view, chosen at the first sizing.
    struct GroupPercents {
        bool chosen = false;
        double bar = 8, bottom = 8, video = 84, desktop = 8, label = 1;
    };
    GroupPercents m_percents;

    void buildControls();
    void start();
    void restartLater();
    void presenceOffline();
    void presenceOnline();
    void checkWaits();
    void openWait(Wait kind, std::function<bool()> condition, std::function<void()> steps);
    void sendAlive(double status);
    static void sendLogoutLater();
    static void logoutReplied();
    void goOnAfterFailedLogout();

    // commands
    void liveReady();
    void hqWrites();
    void endTalkNow();
    void zoomResetQuiet();
    void streamNameArrived(const QString& name);
    void showCamSwitchDialog();
    void camSwitchDialogClosed();
    void pushActivities();
    void showAutosound();

    // sync
    void showRecordedVideoDialog();
    void setKind(const QVariant& value);
    void setCameraSide(const QVariant& value);

    // picture
    void applyFramePicture();
    void resetZoom(bool writeSlot);

    static void setOpacity(QWidget* control, double value);
    // Runs `fn` on this view later, unless the view has gone by then.
    std::function<void()> guarded(void (ReceiverStation::*fn)());

    platform::FrameListenerId m_frameListener = 0;
    bool m_startedOnce = false;
    bool m_leftForActivities = false;
    // Set by the logout: from then on the view neither reconnects nor starts again.
    bool m_loggingOut = false;
    // From the recording's stream name until a frame has seen it running (and lowered the overlay
    // raised for it) or the recording ended.
    bool m_recordingStarting = false;
    struct PendingWait {
        std::function<bool()> condition;
        std::function<void()> steps;
    };
    std::map<Wait, PendingWait> m_waits;
    std::unique_ptr<platform::INativeDialog> m_camSwitchDialog;
    // One for each recorded video announced; each stays until its own answer.
    std::vector<std::unique_ptr<platform::INativeDialog>> m_recordedVideoDialogs;
};
