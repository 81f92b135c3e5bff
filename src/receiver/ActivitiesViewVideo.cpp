// A recorded video of the list: where it is found, the download reminder, play, pause, stop and
// the turn of the picture.
#include "ActivitiesView.h"
#include "RecordVideoView.h"
#include "core/FirebaseStats.h"
#include "core/GLOB.h"
#include "platform/Runtime.h"
#include "platform/ui/VideoDisplay.h"
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

namespace {

// A record path of clip7 becomes the base address followed by /video/clip7.flv.
const QString kVideoPart = QStringLiteral("/video/");
const QString kVideoEnding = QStringLiteral(".flv");

} // namespace

void ActivitiesView::openVideo(const ActivityRecord& record)
{
    // The number is shared with openPicture, so opening anything else, picture or video, outdates
    // the probe sent below.
    const unsigned serial = ++m_openSerial;
    m_title = record.name;
    titleLabel->setText(m_title);
    m_startRotation = record.rotation;
    // Turns made on the video before do not carry over; both angle fields are set before
    // applyVideoAngle runs.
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
    // A reply settles on the first address and leads to the reminder check; a failure settles on
    // the fallback, which is not probed itself and brings no reminder.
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
    // An outdated answer must leave before hideBusy, or it would take down the overlay of the
    // newer opening and replace its source.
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
        // Only option 1 keeps the reminder for the next time; option 2 or a close with another
        // index switches it off. This stands outside the check of self, so the choice counts even
        // when the view has gone.
        if (index != 1)
            GLOB::setVideoDownloadReminder(false);
        if (self)
            self->m_reminder.reset();
    });
    m_reminder->show();
}

// Three combinations are in use: play alone when opened or stopped, pause and stop while playing,
// play and stop while paused.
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
    // Holds degrees, not a number of taps: three taps make 270, a fifth makes 450. Nothing wraps
    // it here; openVideo sets it back to 0.
    m_turnCount += 90;
    applyVideoAngle();
    FirebaseStats::buttonEvents(QStringLiteral("VideoRotActivity"));
}

// The rotation has to be set first, because placeVideo measures the picture as it lies after the
// turn.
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
    // Position and scale go back to neutral before measuring. With a scale of 0.5 left from the
    // last call the bounds would be half as large and the new fit twice too big.
    videoDisplay->setPicturePos(QPointF(0, 0));
    videoDisplay->setScale(1, 1);
    const QRectF turned = videoDisplay->pictureBounds();
    if (turned.isEmpty())
        return;
    // The smaller ratio wins, so both sides fit. In a room of 400 by 300, a 640 by 480 picture
    // turned by 90 degrees measures 480 by 640: min(0.83, 0.47) gives about 225 by 300.
    const double fit = std::min(room.width() / turned.width(), room.height() / turned.height());
    videoDisplay->setScale(fit, fit);
    // Measured again, since scaling moves the centre. If it now lies at (-112.5, 150) and the
    // room's centre is (200, 150), the picture moves by (312.5, 0).
    const QRectF placed = videoDisplay->pictureBounds();
    videoDisplay->setPicturePos(QPointF(room.width() / 2, room.height() / 2) - placed.center());
}
