#include "ActivitiesView.h"
#include "ActivitiesItemRenderer.h"
#include "ActivityListResponse.h"
#include "ImageDownload.h"
#include "ReceiverStation.h"
#include "RecordVideoView.h"
#include "core/RequestFailedNotice.h"
#include "core/FirebaseStats.h"
#include "core/GLOB.h"
#include "core/PermissionAndroid.h"
#include "core/QUEMBOService.h"
#include "core/ScreenRestoreWatch.h"
#include "platform/Runtime.h"
#include "platform/ui/Assets.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/Style.h"
#include "platform/ui/VideoDisplay.h"
#include "skins/ViewSkinActivity.h"
#include "station/SystemActivePublisherNormal.h"
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

QPushButton* pictureButton(const QString& objectName, const QString& picture, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setFlat(true);
    const QPixmap pixmap = ui::Assets::picture(picture);
    if (!pixmap.isNull()) {
        button->setIcon(QIcon(pixmap));
        button->setIconSize(pixmap.size());
    } else {
        button->setText(objectName);
    }
    return button;
}

// The rows draw their own background and rule; the list paints nothing under them, so a
// pressed, selected, focused or hovered row looks like any other.
class PlainRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override {}
};

const QString kVideoPart = QStringLiteral("/video/");
const QString kVideoEnding = QStringLiteral(".flv");

} // namespace

ActivitiesView::ActivitiesView(QWidget* parent)
    : ui::View(parent)
{
    setObjectName(QStringLiteral("ActivitiesView"));
    setWindowTitle(defaultTitle);
    m_title = defaultTitle;
    addState(kList);
    addState(kImage);
    addState(kVideo);
    buildControls();
    ViewSkinActivity::apply(this);
    m_player = platform::rt().recordedVideos().createPlayer();
    videoDisplay->attachSource(m_player);
    QPointer<ActivitiesView> self(this);
    m_player->finished.connect([self] {
        if (self)
            self->showPlaybackButtons(true, false, false);
    });
}

ActivitiesView::~ActivitiesView()
{
    if (!platform::installed())
        return;
    auto& runtime = platform::rt();
    if (m_probe)
        runtime.web().abort(m_probe);
    if (m_pictureLoad)
        runtime.pictures().cancel(m_pictureLoad);
    if (m_shapeLoad)
        runtime.pictures().cancel(m_shapeLoad);
    if (m_backTimer)
        runtime.scheduler().cancel(m_backTimer);
    if (m_pictureLimit)
        runtime.scheduler().cancel(m_pictureLimit);
    if (m_player) {
        m_player->stop();
        m_player->finished.disconnectAll();
    }
}

void ActivitiesView::buildControls()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_topBar = new QWidget(this);
    m_topBar->setObjectName(QStringLiteral("topBar"));
    auto* top = new QHBoxLayout(m_topBar);
    top->setContentsMargins(8, 0, 8, 0);
    leaveButton = pictureButton(QStringLiteral("leaveButton"), QStringLiteral("button_back_topframe01.png"), m_topBar);
    backButton = pictureButton(QStringLiteral("backButton"), QStringLiteral("button_back_topframe01.png"), m_topBar);
    titleLabel = new QLabel(m_title, m_topBar);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setAlignment(Qt::AlignCenter);
    ui::setStyleClass(titleLabel, QStringLiteral("header"));
    top->addWidget(leaveButton);
    top->addWidget(backButton);
    top->addWidget(titleLabel, 1);
    includeIn(leaveButton, {kList});
    includeIn(backButton, {kImage, kVideo});

    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("body"));
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);

    m_listPanel = new QWidget(m_body);
    auto* listLayout = new QVBoxLayout(m_listPanel);
    listLayout->setContentsMargins(0, 0, 0, 0);
    list = new QListWidget(m_listPanel);
    list->setObjectName(QStringLiteral("list"));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setItemDelegate(new PlainRowDelegate(list));
    listLayout->addWidget(list);
    body->addWidget(m_listPanel, 0, Qt::AlignHCenter);
    includeIn(m_listPanel, {kList});

    m_imagePanel = new QWidget(m_body);
    auto* imageLayout = new QVBoxLayout(m_imagePanel);
    imageDisplay = new QLabel(m_imagePanel);
    imageDisplay->setObjectName(QStringLiteral("imageDisplay"));
    imageDisplay->setAlignment(Qt::AlignCenter);
    // The area decides the picture's size, never the picture the area's.
    imageDisplay->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    imageDisplay->installEventFilter(this);
    // Around the picture, over its edges: placed with the picture, outside the layout.
    imageFrame = new QLabel(m_imagePanel);
    imageFrame->setObjectName(QStringLiteral("imageFrame"));
    imageFrame->setScaledContents(true);
    imageFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    saveButton = pictureButton(QStringLiteral("saveButton"), QStringLiteral("button_download_pic.png"), m_imagePanel);
    imageLayout->addWidget(imageDisplay, 1);
    imageLayout->addWidget(saveButton, 0, Qt::AlignHCenter);
    body->addWidget(m_imagePanel, 0, Qt::AlignHCenter);
    includeIn(m_imagePanel, {kImage});

    m_videoPanel = new QWidget(m_body);
    auto* videoLayout = new QVBoxLayout(m_videoPanel);
    m_videoContainer = new QWidget(m_videoPanel);
    auto* containerLayout = new QVBoxLayout(m_videoContainer);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    videoDisplay = new ui::VideoDisplay(m_videoContainer);
    videoDisplay->setObjectName(QStringLiteral("videoDisplay"));
    videoDisplay->setFramePicture(ui::Assets::picture(QStringLiteral("videoframe_landscape_activity.png")));
    videoDisplay->installEventFilter(this);
    containerLayout->addWidget(videoDisplay);
    auto* buttons = new QHBoxLayout();
    playButton = pictureButton(QStringLiteral("playButton"), QStringLiteral("button_activityvideo_play01.png"), m_videoPanel);
    pauseButton = pictureButton(QStringLiteral("pauseButton"), QStringLiteral("button_activityvideo_pause01.png"), m_videoPanel);
    stopButton = pictureButton(QStringLiteral("stopButton"), QStringLiteral("button_activityvideo_stop01.png"), m_videoPanel);
    rotationButton = pictureButton(QStringLiteral("rotationButton"), QStringLiteral("button_videorotation01.png"), m_videoPanel);
    buttons->addStretch(1);
    for (QPushButton* b : {playButton, pauseButton, stopButton, rotationButton})
        buttons->addWidget(b);
    buttons->addStretch(1);
    videoLayout->addWidget(m_videoContainer, 1, Qt::AlignHCenter);
    videoLayout->addLayout(buttons);
    body->addWidget(m_videoPanel, 0, Qt::AlignHCenter);
    includeIn(m_videoPanel, {kVideo});
    showPlaybackButtons(true, false, false);

    m_bottomBar = new QWidget(this);
    m_bottomBar->setObjectName(QStringLiteral("bottomBar"));

    column->addWidget(m_topBar);
    column->addWidget(m_body, 1);
    column->addWidget(m_bottomBar);
    // Nothing shows before it has its size.
    for (QWidget* part : {m_topBar, m_body, m_bottomBar})
        part->setVisible(false);

    connect(list, &QListWidget::itemClicked, this, [this] { list_clickHandler(); });
    connect(leaveButton, &QPushButton::clicked, this, [this] { leaveButton_clickHandler(); });
    connect(backButton, &QPushButton::clicked, this, [this] { backButton_clickHandler(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { saveButton_clickHandler(); });
    connect(playButton, &QPushButton::clicked, this, [this] { playButton_clickHandler(); });
    connect(pauseButton, &QPushButton::clicked, this, [this] { pauseButton_clickHandler(); });
    connect(stopButton, &QPushButton::clicked, this, [this] { stopButton_clickHandler(); });
    connect(rotationButton, &QPushButton::clicked, this, [this] { rotationButton_clickHandler(); });
}

QString ActivitiesView::title() const
{
    return m_title;
}

// ---------------------------------------------------------------------------------------------
// creation and the list

void ActivitiesView::creationComplete()
{
    // The process's one watch, which the station views share: one return, one restore.
    ScreenRestoreWatch::watch();
    QPointer<ActivitiesView> self(this);
    GLOB::SER()->myActivities([self](const QString& reply) {
        if (self)
            self->myActivitiesCallback(reply);
    });
    RecordVideoView::loadVideoUrl();
    FirebaseStats::setCurrentScreen(QStringLiteral("ActivitiesScreen"));
    sizeParts();
}

void ActivitiesView::myActivitiesCallback(const QString& reply)
{
    m_activitiesList = ActivityListResponse::parse(reply).activities;
    setRows();
}

void ActivitiesView::setRows()
{
    list->clear();
    for (const ActivityRecord& record : m_activitiesList) {
        auto* item = new QListWidgetItem(list);
        auto* row = new ActivitiesItemRenderer();
        row->setData(record);
        item->setSizeHint(QSize(0, ActivitiesItemRenderer::iconSize().height() + 20));
        list->setItemWidget(item, row);
    }
}

void ActivitiesView::list_clickHandler()
{
    if (currentState() != kList)
        return;
    const int row = list->currentRow();
    if (row < 0 || row >= m_activitiesList.size() || !list->currentItem() || !list->currentItem()->isSelected())
        return;
    const ActivityRecord record = m_activitiesList.at(row);
    if (!record.hasItem())
        return;
    if (record.isVideo())
        openVideo(record);
    else
        openPicture(record);
}

// ---------------------------------------------------------------------------------------------
// a recorded video

void ActivitiesView::openVideo(const ActivityRecord& record)
{
    const unsigned serial = ++m_openSerial;
    m_title = record.name;
    titleLabel->setText(m_title);
    m_startRotation = record.rotation;
    m_turnCount = 0;
    applyVideoAngle();
    GLOB::showBusy();

    const QString first = RecordVideoView::videoViewPath + kVideoPart + record.path + kVideoEnding;
    const QString fallback = RecordVideoView::videoViewPathAlt + kVideoPart + record.path + kVideoEnding;
    platform::WebRequest probe;
    probe.url = first;
    // Only whether the file is there matters; recordings can be long, so nothing is kept.
    probe.body = platform::WebRequest::Body::Discard;
    probe.maxBytes = platform::kVideoReplyCap;
    QPointer<ActivitiesView> self(this);
    m_probe = platform::rt().web().send(
        probe,
        [self, serial, first](const platform::WebReply&) {
            if (self)
                self->probeEnded(serial, first, true);
        },
        [self, serial, fallback](const QString&) {
            if (self)
                self->probeEnded(serial, fallback, false);
        });

    setCurrentState(kVideo);
    showPlaybackButtons(true, false, false);
    FirebaseStats::setCurrentScreen(QStringLiteral("RecordedVideoScreen"));
}

void ActivitiesView::probeEnded(unsigned serial, const QString& address, bool reminder)
{
    if (serial != m_openSerial)
        return;
    m_probe = 0;
    GLOB::hideBusy();
    m_videoStreamPath = address;
    m_player->setSource(address);
    if (reminder && GLOB::videoDownloadReminder())
        showDownloadReminder();
}

void ActivitiesView::showDownloadReminder()
{
    auto& runtime = platform::rt();
    auto& strings = runtime.strings();
    platform::AlertRequest request;
    request.title = QStringLiteral("Info");
    request.message = strings.get(QStringLiteral("video_download_reminder01")) + QLatin1Char('\n')
        + strings.get(QStringLiteral("video_download_reminder02"));
    request.theme = platform::DialogTheme::DeviceLight;
    request.cancelable = false;
    request.options = {{strings.get(QStringLiteral("micro_setup03")), platform::OptionStyle::Positive, 1},
                    {strings.get(QStringLiteral("update_app05")), platform::OptionStyle::Cancel, 2}};
    m_reminder = runtime.dialogs().createAlert(request);
    if (!m_reminder)
        return;
    QPointer<ActivitiesView> self(this);
    m_reminder->closed.connect([self](int index, const QString&) {
        if (index != 1)
            GLOB::setVideoDownloadReminder(false);
        if (self)
            self->m_reminder.reset();
    });
    m_reminder->show();
}

void ActivitiesView::showPlaybackButtons(bool play, bool pause, bool stop)
{
    playButton->setVisible(play);
    pauseButton->setVisible(pause);
    stopButton->setVisible(stop);
}

void ActivitiesView::playButton_clickHandler()
{
    m_player->play();
    showPlaybackButtons(false, true, true);
    FirebaseStats::buttonEvents(QStringLiteral("RecVideoPlay"));
}

void ActivitiesView::pauseButton_clickHandler()
{
    m_player->pause();
    showPlaybackButtons(true, false, true);
    FirebaseStats::buttonEvents(QStringLiteral("RecVideoPause"));
}

void ActivitiesView::stopButton_clickHandler()
{
    m_player->stop();
    showPlaybackButtons(true, false, false);
    FirebaseStats::buttonEvents(QStringLiteral("RecVideoStop"));
}

void ActivitiesView::rotationButton_clickHandler()
{
    m_turnCount += 90;
    applyVideoAngle();
    FirebaseStats::buttonEvents(QStringLiteral("VideoRotActivity"));
}

void ActivitiesView::applyVideoAngle()
{
    // The display turns its frame picture with it.
    videoDisplay->setRotation(videoAngle());
    placeVideo();
}

void ActivitiesView::placeVideo()
{
    // The display turns the picture about its corner: scale it to fit the display whichever way
    // it lies, then move it so that it is centred, so that no turn takes it out of sight.
    const QSizeF room(videoDisplay->size());
    if (room.isEmpty())
        return;
    videoDisplay->setPicturePos(QPointF(0, 0));
    videoDisplay->setScale(1, 1);
    const QRectF turned = videoDisplay->pictureBounds();
    if (turned.isEmpty())
        return;
    const double fit = std::min(room.width() / turned.width(), room.height() / turned.height());
    videoDisplay->setScale(fit, fit);
    const QRectF placed = videoDisplay->pictureBounds();
    videoDisplay->setPicturePos(QPointF(room.width() / 2, room.height() / 2) - placed.center());
}

bool ActivitiesView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == videoDisplay && event->type() == QEvent::Resize)
        placeVideo();
    if (watched == imageDisplay && event->type() == QEvent::Resize)
        showPictureInRoom();
    return ui::View::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// a stored picture

void ActivitiesView::openPicture(const ActivityRecord& record)
{
    const unsigned serial = ++m_openSerial;
    GLOB::showBusy();
    m_streamPath = QUEMBOService::GLOBAL_PATH + QStringLiteral("/storage") + record.path;
    auto& pictures = platform::rt().pictures();
    QPointer<ActivitiesView> self(this);
    imageDisplay->clear();
    m_shownPicture = QImage();
    m_pictureLoad = pictures.load(
        m_streamPath,
        [self, serial](const QImage& picture) {
            if (!self || serial != self->m_openSerial)
                return;
            self->m_pictureLoad = 0;
            self->m_shownPicture = picture;
            self->showPictureInRoom();
            self->pictureLoadEnded();
        },
        [self, serial](const QString&) {
            if (self)
                self->pictureNotLoaded(serial);
        });
    // Loaded once more for its shape; the busy overlay stays up until that is known.
    m_shapeLoad = pictures.load(
        m_streamPath,
        [self, serial](const QImage& picture) {
            if (self)
                self->shapeLoaded(serial, picture);
        },
        [self, serial](const QString&) {
            if (self)
                self->pictureNotLoaded(serial);
        });
    // A picture that never comes would leave the overlay up over an empty frame.
    m_pictureLimit = platform::rt().scheduler().singleShot(kPictureLimitMs, [self, serial] {
        if (!self)
            return;
        self->m_pictureLimit = 0;
        self->pictureNotLoaded(serial);
    });
    setCurrentState(kImage);
    FirebaseStats::setCurrentScreen(QStringLiteral("SnapshotScreen"));
    m_title = record.name;
    titleLabel->setText(m_title);
}

void ActivitiesView::showPictureInRoom()
{
    if (m_shownPicture.isNull())
        return;
    // Scaled to the area it has now, and again whenever that changes (a window resized), with
    // room left around it for the frame.
    const QSize area = imageDisplay->size();
    const int border = std::max(4, static_cast<int>(std::min(area.width(), area.height()) * 0.045));
    const QSize room = area - QSize(2 * border, 2 * border);
    const QImage shown = room.isEmpty() ? m_shownPicture
                                        : m_shownPicture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    imageDisplay->setPixmap(QPixmap::fromImage(shown));
    QRect frame(QPoint(0, 0), shown.size() + QSize(2 * border, 2 * border));
    frame.moveCenter(imageDisplay->geometry().center());
    imageFrame->setGeometry(frame);
    imageFrame->raise();
}

void ActivitiesView::pictureLoadEnded()
{
    if (m_pictureLoad || m_shapeLoad || !m_pictureLimit)
        return;
    platform::rt().scheduler().cancel(m_pictureLimit);
    m_pictureLimit = 0;
}

void ActivitiesView::pictureNotLoaded(unsigned serial)
{
    if (serial != m_openSerial || (!m_pictureLoad && !m_shapeLoad))
        return;
    // Given up as a whole, once: the other load of the same address would not fare better.
    cancelPictureLoads();
    GLOB::hideBusy();
    RequestFailedNotice::show();
}

void ActivitiesView::shapeLoaded(unsigned serial, const QImage& picture)
{
    if (serial != m_openSerial)
        return;
    m_shapeLoad = 0;
    pictureLoadEnded();
    GLOB::hideBusy();
    // A square picture keeps the frame shown last.
    if (picture.width() > picture.height())
        m_frameName = landscapeFrameName;
    else if (picture.height() > picture.width())
        m_frameName = portraitFrameName;
    imageFrame->setPixmap(ui::Assets::picture(m_frameName));
    showPictureInRoom();
}

void ActivitiesView::saveButton_clickHandler()
{
    auto& runtime = platform::rt();
    auto& strings = runtime.strings();
    ImageDownload::imageDownloadText01 = strings.get(QStringLiteral("image_download_01"));
    ImageDownload::imageDownloadText02 = strings.get(QStringLiteral("image_download_02"));
    ImageDownload::imageDownloadText03 = strings.get(QStringLiteral("image_download_03"));
    const int row = list->currentRow();
    const QString securelink = (row >= 0 && row < m_activitiesList.size())
        ? m_activitiesList.at(row).securelink : QString();
    // The link comes from the web service: it stays one query value, whatever it holds.
    ImageDownload::imageDownloadUrl = QUEMBOService::GLOBAL_PATH + QStringLiteral("/download.php?uuid=")
        + QString::fromUtf8(QUrl::toPercentEncoding(securelink));
    ImageDownload::imageName = securelink + QStringLiteral(".png");

    if (!PermissionAndroid::imageAuthorised()) {
        platform::AlertRequest request;
        request.title = QStringLiteral("Info");
        request.message = strings.get(QStringLiteral("imagepermission_denied01"));
        request.theme = platform::DialogTheme::DeviceLight;
        request.options = {{QStringLiteral("OK"), platform::OptionStyle::Cancel, std::nullopt}};
        m_permissionAlert = runtime.dialogs().createAlert(request);
        if (m_permissionAlert) {
            QPointer<ActivitiesView> self(this);
            m_permissionAlert->closed.connect([self](int, const QString&) {
                if (self)
                    self->m_permissionAlert.reset();
                PermissionAndroid::imagePermission();
            });
            m_permissionAlert->show();
        }
    } else {
        ImageDownload::photoLibraryPermission();
    }
    FirebaseStats::buttonEvents(QStringLiteral("SnapshotDownload"));
}

// ---------------------------------------------------------------------------------------------
// back and leave

void ActivitiesView::backButton_clickHandler()
{
    GLOB::showBusy();
    m_turnCount = 0;
    m_startRotation = 0;
    applyVideoAngle();
    if (currentState() == kVideo) {
        m_player->stop();
        showPlaybackButtons(true, false, false);
    }
    // The activity is closed from the tap on: an answer for it that comes while the screen goes
    // back would lower the overlay early or offer the reminder for a video no longer open.
    leaveOpenActivity();
    auto& scheduler = platform::rt().scheduler();
    if (m_backTimer)
        scheduler.cancel(m_backTimer);
    QPointer<ActivitiesView> self(this);
    m_backTimer = scheduler.singleShot(kBackDelayMs, [self] {
        if (self)
            self->finishBack();
    });
}

void ActivitiesView::leaveOpenActivity()
{
    // Answers still to come for the activity just closed are left.
    ++m_openSerial;
    auto& runtime = platform::rt();
    if (m_probe) {
        runtime.web().abort(m_probe);
        m_probe = 0;
    }
    cancelPictureLoads();
}

void ActivitiesView::cancelPictureLoads()
{
    auto& runtime = platform::rt();
    for (platform::PictureLoadId* load : {&m_pictureLoad, &m_shapeLoad}) {
        if (*load)
            runtime.pictures().cancel(*load);
        *load = 0;
    }
    if (m_pictureLimit) {
        runtime.scheduler().cancel(m_pictureLimit);
        m_pictureLimit = 0;
    }
}

void ActivitiesView::finishBack()
{
    m_backTimer = 0;
    GLOB::hideBusy();
    m_title = QString();
    titleLabel->setText(m_title);
    setCurrentState(kList);
    setRows();
    m_streamPath = QString();
    m_videoStreamPath = QString();
    m_player->setSource(QString());
    m_shownPicture = QImage();
    imageDisplay->clear();
}

void ActivitiesView::leaveButton_clickHandler()
{
    ui::Navigator* navigator = GLOB::navig ? GLOB::navig : this->navigator();
    if (!navigator)
        return;
    if (GLOB::isPublisher())
        navigator->pushView(new SystemActivePublisherNormal());
    else
        navigator->pushView(new ReceiverStation());
}

// ---------------------------------------------------------------------------------------------
// sizing

void ActivitiesView::addedToStage()
{
    sizeParts();
}

void ActivitiesView::stageResized()
{
    sizeParts();
}

void ActivitiesView::sizeParts()
{
    if (!isOnStage() || width() <= 0 || height() <= 0) {
        // Not on the stage yet: again at the next layout pass.
        if (m_sizingQueued)
            return;
        m_sizingQueued = true;
        QPointer<ActivitiesView> self(this);
        platform::rt().scheduler().callLater([self] {
            if (!self)
                return;
            self->m_sizingQueued = false;
            self->sizeParts();
        });
        return;
    }
    const bool tablet = GLOB::getIstablet();
    // The bars as the skin draws its own, by the orientation on a phone too, so that the content
    // never runs into them; the content takes what they leave.
    const bool tabletLandscape = GLOB::getIsLandscape();
    const int w = width();
    const int h = height();
    auto px = [](int whole, double percent) { return int(std::lround(whole * percent / 100.0)); };

    const int bar = px(h, tabletLandscape ? 11.2 : 8);
    m_topBar->setFixedHeight(bar);
    m_bottomBar->setFixedHeight(bar);
    m_listPanel->setFixedWidth(px(w, tablet ? 60 : 90));
    // Never more than the bars leave: rounding must not push the content into a bar.
    const int contentHeight = std::min(px(h, tabletLandscape ? 77.6 : 84), h - 2 * bar);
    const int contentWidth = px(w, tablet && tabletLandscape ? 100 : 95);
    m_listPanel->setFixedHeight(contentHeight);
    for (QWidget* panel : {m_imagePanel, m_videoPanel})
        panel->setFixedSize(contentWidth, contentHeight);
    // Centred in its panel, the container would otherwise shrink to the display's own small
    // preferred width; it takes its share, as far as the panel's margins leave room.
    const QMargins margins = m_videoPanel->layout()->contentsMargins();
    const int videoWidth = std::min(px(w, tablet && tabletLandscape ? 100 : 94), contentWidth - margins.left() - margins.right());
    m_videoContainer->setFixedWidth(std::max(videoWidth, 0));
    m_videoContainer->setMaximumHeight(px(h, tabletLandscape ? 76.9 : 83.5));

    if (!m_sized) {
        m_sized = true;
        for (QWidget* part : {m_topBar, m_body, m_bottomBar})
            part->setVisible(true);
    }
}
