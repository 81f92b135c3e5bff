#pragma once
// The home station's setup: the reaction sound played to the pet, the microphone's gain and the
// detection time with a live test of what the noise detection would make of the current sound,
// and the recording of the owner's own reaction sound. Left only by its back button, which
// starts the home station again.
#include "platform/INativeDialogs.h"
#include "platform/IScheduler.h"
#include "platform/Signal.h"
#include "platform/ui/View.h"
#include <QColor>
#include <QList>
#include <cstdint>
#include <memory>

class HSlide;
class QLabel;
class QPushButton;
class QVBoxLayout;
class SkinPicture;
class ViewSkinSetup;

class SetupHomeStatOrSingleNormal : public ui::View {
    Q_OBJECT
public:
    explicit SetupHomeStatOrSingleNormal(QWidget* parent = nullptr);
    ~SetupHomeStatOrSingleNormal() override;

    // ---- fields ----
    bool activated = false;
    bool recording = false;

    // ---- controls ----
    QPushButton* backBtn = nullptr;
    QLabel* titleLabel = nullptr;
    QPushButton* chooseSoundButton = nullptr;
    QPushButton* micSetupButton = nullptr;
    QPushButton* recordsoundbtn = nullptr;
    QPushButton* micTab = nullptr;
    QPushButton* soundTab = nullptr;
    QPushButton* ownSoundTab = nullptr;
    QList<QPushButton*> soundRows; // rows 1 to 7; row 7 is `customnoise`
    QPushButton* customnoise = nullptr;
    QList<QLabel*> cb;             // `cb1` to `cb7`
    HSlide* hs = nullptr;
    HSlide* detectionTimeSlider = nullptr;
    QLabel* gainValue = nullptr;
    QLabel* detectionTimeValue = nullptr;
    QWidget* micstatusrow = nullptr;
    QWidget* micstatuscont = nullptr;
    QLabel* micstat = nullptr;
    QPushButton* recordbtn = nullptr;
    QPushButton* listenbtn = nullptr;
    QPushButton* savesoundbtn = nullptr;
    SkinPicture* savesoundbtnInactive = nullptr;
    QLabel* rectime = nullptr;
    QWidget* micActivityRow = nullptr;
    QWidget* micActivity = nullptr;
    SkinPicture* micActivityWave = nullptr;
    QWidget* topBar = nullptr;
    QWidget* bottomBar = nullptr;
    QWidget* menuPanel = nullptr;
    QWidget* soundPanel = nullptr;
    QWidget* soundRowsPanel = nullptr;
    QWidget* micPanel = nullptr;
    QWidget* recordPanel = nullptr;
    ViewSkinSetup* skin = nullptr;

    // What the controls show, for the parts drawn as plain widgets.
    QColor micstatusColor() const { return m_micstatusColor; }
    double micstatusWidthPercent() const { return m_micstatusPercent; }
    double micActivityWidthPercent() const { return m_micActivityPercent; }
    bool listenActive() const { return m_listenActive; }
    // The picture a marker or the record button shows.
    static QString pictureOf(const QWidget* widget);
    // The dialog that asks what next after a save, while it is open.
    platform::INativeDialog* saveDialog() const { return m_saveDialog.get(); }

    // ---- handlers ----
    void chooseSound_clickHandler();
    void micSetupButton_clickHandler();
    void recordsoundbtn_clickHandler();
    void micTab_clickHandler();
    void soundTab_clickHandler();
    void ownSoundTab_clickHandler();
    void setupSoundsselection();
    void selCB(int sound, bool preview);
    void listenSound(int sound);
    void hs_changeHandler(int value);
    void detectionTimeSlider_changeHandler(int value);
    void recordbtn_clickHandler();
    void listenbtn_clickHandler();
    void savesoundbtn_clickHandler();
    void backToVerUzorion_clickHandler();

    // Ranges of the two sliders.
    static constexpr int kGainMin = 0;
    static constexpr int kGainMax = 100;
    static constexpr int kDetectionMin = 10;
    static constexpr int kDetectionMax = 300;

protected:
    void creationComplete() override;
    void addedToStage() override;
    void stageResized() override;
    void stateApplied(const QString& state) override;

private:
    // The states: the menu and its three pages.
    static inline const QString kMenu = QStringLiteral("State1");
    static inline const QString kSound = QStringLiteral("choosesound");
    static inline const QString kMic = QStringLiteral("mic");
    static inline const QString kRecording = QStringLiteral("recording");

    // construction (SetupHomeStatOrSingleNormalLayout.cpp)
    void buildControls();
    QWidget* buildTopBar();
    QWidget* buildMenuPanel();
    QWidget* buildSoundPanel();
    QWidget* buildMicPanel();
    QWidget* buildRecordPanel();
    QWidget* buildTabBar();
    void applyTexts();
    void sizePanels();
    void layoutPanels();

    // the live test (SetupHomeStatOrSingleNormalMic.cpp)
    void enterMicState();
    void leaveMicState();
    void liveTestFrame();
    void activity();
    void setMicstatus(const QColor& color, const QString& text);
    void setBarPercent(QWidget* bar, QWidget* row, double percent);

    // the own sound (SetupHomeStatOrSingleNormalRecording.cpp)
    void resetRecordingControls();
    void startRecording();
    void stopRecording();
    void setListenActive(bool active);
    void showSaveOutcome(bool saved);
    void saveDialogClosed(int index);

    void goToState(const QString& state, const char* event);
    void stopEverySound();
    static void setPicture(QWidget* widget, const QString& pictureName);

    QColor m_micstatusColor;
    double m_micstatusPercent = 0;
    double m_micActivityPercent = 0;
    bool m_listenActive = false;
    bool m_sized = false;
    bool m_sizingPending = false;
    std::int64_t m_recordingStart = 0;
    platform::TimerId m_levelTimer = 0;
    platform::FrameListenerId m_counter = 0;
    platform::FrameListenerId m_liveTest = 0;
    platform::ListenerId m_activatedListener = 0;
    platform::ListenerId m_deactivatedListener = 0;
    std::unique_ptr<platform::INativeDialog> m_saveDialog;
    double m_topBarPercent = 8;
    double m_contentPercent = 90;
    double m_rowsHeightPercent = 84;
    double m_rowsWidthPercent = 80;
    QVBoxLayout* m_column = nullptr;
};
