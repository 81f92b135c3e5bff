#pragma once
// The activities of the active station pair: the list, one stored snapshot with a button that
// saves it to the gallery, or one recorded video with play, pause, stop and rotation. Every
// opening pushes a new instance, which fetches the list and the video server table once.
//
// The view's work is spread over four sources by concern: creation, the list, back and leave
// (ActivitiesView.cpp), a recorded video (ActivitiesViewVideo.cpp), a stored picture
// (ActivitiesViewPicture.cpp) and the controls with their sizes (ActivitiesViewLayout.cpp).
#include "ActivityRecord.h"
#include "platform/IPictures.h"
#include "platform/IScheduler.h"
#include "platform/IWebRequests.h"
#include "platform/ui/View.h"
#include <QImage>
#include <QList>
#include <QString>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

namespace platform {
class INativeDialog;
class IRecordedVideo;
}
namespace ui {
class VideoDisplay;
}

class ActivitiesView : public ui::View {
    Q_OBJECT
public:
    explicit ActivitiesView(QWidget* parent = nullptr);
    ~ActivitiesView() override;

    static inline const QString kList = QStringLiteral("State1");
    static inline const QString kImage = QStringLiteral("image");
    static inline const QString kVideo = QStringLiteral("video");
    static inline const QString defaultTitle = QStringLiteral("Activities view");
    static inline const QString landscapeFrameName = QStringLiteral("activity_frame_landscape.png");
    static inline const QString portraitFrameName = QStringLiteral("activity_frame_portrait.png");
    static constexpr int kBackDelayMs = 1500;
    // A stored picture gets as long as a request of the web service gets for its answer.
    static constexpr int kPictureLimitMs = 30000;

    // ---- state ----
    const QList<ActivityRecord>& activitiesList() const { return m_activitiesList; }
    QString streamPath() const { return m_streamPath; }
    QString videoStreamPath() const { return m_videoStreamPath; }
    int turnCount() const { return m_turnCount; }
    // The turn of the video display and its frame: the activity's own rotation and the count.
    double videoAngle() const { return m_startRotation + m_turnCount; }
    QString title() const;
    // The frame around the open picture: landscapeFrameName or portraitFrameName.
    QString frameName() const { return m_frameName; }
    std::shared_ptr<platform::IRecordedVideo> player() const { return m_player; }

    // ---- controls ----
    QLabel* titleLabel = nullptr;
    QPushButton* leaveButton = nullptr; // "State1": back to the station view
    QPushButton* backButton = nullptr;  // "image" and "video": back to the list
    QListWidget* list = nullptr;
    QLabel* imageDisplay = nullptr;
    QLabel* imageFrame = nullptr;
    QPushButton* saveButton = nullptr;
    ui::VideoDisplay* videoDisplay = nullptr;
    QPushButton* playButton = nullptr;
    QPushButton* pauseButton = nullptr;
    QPushButton* stopButton = nullptr;
    QPushButton* rotationButton = nullptr;

    // ---- handlers ----
    void myActivitiesCallback(const QString& reply);
    void list_clickHandler();
    void leaveButton_clickHandler();
    void backButton_clickHandler();
    void saveButton_clickHandler();
    void playButton_clickHandler();
    void pauseButton_clickHandler();
    void stopButton_clickHandler();
    void rotationButton_clickHandler();

protected:
    void creationComplete() override;
    void addedToStage() override;
    void stageResized() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void setRows();
    void openVideo(const ActivityRecord& record);
    void openPicture(const ActivityRecord& record);
    void probeEnded(unsigned serial, const QString& address, bool reminder);
    void shapeLoaded(unsigned serial, const QImage& picture);
    void pictureLoadEnded();
    void pictureNotLoaded(unsigned serial);
    void cancelPictureLoads();
    void showPictureInRoom();
    void showDownloadReminder();
    void showPlaybackButtons(bool play, bool pause, bool stop);
    void applyVideoAngle();
    void placeVideo();
    void leaveOpenActivity();
    void finishBack();
    void sizeParts();

    QList<ActivityRecord> m_activitiesList;
    QString m_title;
    QString m_streamPath;
    QString m_videoStreamPath;
    QString m_frameName = landscapeFrameName;
    QImage m_shownPicture;
    int m_turnCount = 0;
    double m_startRotation = 0;
    // Raised at every opening and back step, so that late answers of an earlier one are left.
    unsigned m_openSerial = 0;
    platform::RequestId m_probe = 0;
    platform::PictureLoadId m_pictureLoad = 0;
    platform::PictureLoadId m_shapeLoad = 0;
    platform::TimerId m_backTimer = 0;
    platform::TimerId m_pictureLimit = 0;
    bool m_sized = false;
    bool m_sizingQueued = false;
    std::shared_ptr<platform::IRecordedVideo> m_player;
    std::unique_ptr<platform::INativeDialog> m_reminder;
    std::unique_ptr<platform::INativeDialog> m_permissionAlert;
    QWidget* m_topBar = nullptr;
    QWidget* m_bottomBar = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_listPanel = nullptr;
    QWidget* m_imagePanel = nullptr;
    QWidget* m_videoPanel = nullptr;
    QWidget* m_videoContainer = nullptr;
};
