#include "ActivitiesView.h"
#include "ActivitiesItemRenderer.h"
#include "ActivityListResponse.h"
#include "ReceiverStation.h"
#include "RecordVideoView.h"
#include "core/FirebaseStats.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "core/RequestFailedNotice.h"
#include "core/ScreenRestoreWatch.h"
#include "platform/Runtime.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/VideoDisplay.h"
#include "skins/ViewSkinActivity.h"
#include "station/SystemActivePublisherNormal.h"
#include <QLabel>
#include <QListWidget>
#include <QPointer>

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
    GLOB::SER()->myActivities(
        [self](const QString& reply) {
            if (self)
                self->myActivitiesCallback(reply);
        },
        [self](bool warned) {
            // Once a station has run, the client warns no more, and an empty list would pass
            // for a pair without activities. The way on is the leave control; the next opening
            // asks again. A screen already left says nothing over the station view.
            if (self && !warned && self->navigator() && self->navigator()->activeView() == self)
                RequestFailedNotice::show();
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
