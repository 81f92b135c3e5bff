// The camera, its picture on the screen (turn, centre, zoom) and the snapshots taken of it.
#include "SystemActivePublisherNormal.h"
#include "HomeStationAppState.h"
#include "HomeStationHandOver.h"
#include "HomeStationPicture.h"
#include "RED5.h"
#include "SoundsController.h"
#include "core/FirebaseStats.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "core/BoundedXml.h"
#include "core/ServiceReply.h"
#include "platform/Runtime.h"
#include "platform/ui/VideoDisplay.h"
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <cmath>

void SystemActivePublisherNormal::connectsCam(const QString& index)
{
    QPointer<SystemActivePublisherNormal> self(this);
    platform::rt().scheduler().callLater([self, index] {
        if (self)
            self->connectCameraNow(index.isNull() ? GLOB::selcam() : index);
    });
}

void SystemActivePublisherNormal::connectCameraNow(const QString& index)
{
    connectingCamtype = index;
    showCameraButtons();
    cam = platform::rt().cameras().camera(index);
    GLOB::setSelcam(index);
    activeCam = index;
    setupCamQuality();
    pictureMade = true;
    vdisplay->attachCamera(cam);
    HomeStationAppState::watchScreenRestore();
    platform::rt().scheduler().singleShot(2000, guarded(&SystemActivePublisherNormal::centerVideoDisplay));
}

void SystemActivePublisherNormal::showCameraButtons()
{
    const bool zero = connectingCamtype == QLatin1String("0");
    if (platform::rt().cameras().names().size() > 1) {
        cam2btn->setVisible(zero);
        cam1btn->setVisible(!zero);
    } else {
        cam1btn->setVisible(!zero);
    }
}

void SystemActivePublisherNormal::setupCamQuality()
{
    if (!cam)
        return;
    cam->setMode(640, 480, 12);
    cam->setQuality(0, HQ ? (quality == 1 ? 95 : 90) : 75);
    auto& strings = platform::rt().strings();
    if (HQ) {
        hqlbl->setText(strings.get(QStringLiteral("high")));
        hqlbl->show();
        lqlbl->hide();
    } else {
        lqlbl->setText(strings.get(QStringLiteral("low")));
        lqlbl->show();
        hqlbl->hide();
    }
}

void SystemActivePublisherNormal::cam1btn_clickHandler()
{
    QPointer<SystemActivePublisherNormal> self(this);
    platform::rt().scheduler().callLater([self] {
        if (self)
            self->connectsCam(QStringLiteral("0"));
    });
    activeCam = QStringLiteral("0");
    FirebaseStats::buttonEvents(QStringLiteral("Camera_0"));
}

void SystemActivePublisherNormal::cam2btn_clickHandler()
{
    QPointer<SystemActivePublisherNormal> self(this);
    platform::rt().scheduler().callLater([self] {
        if (self)
            self->connectsCam(QStringLiteral("1"));
    });
    FirebaseStats::buttonEvents(QStringLiteral("Camera_1"));
}

void SystemActivePublisherNormal::hqbtn_clickHandler()
{
    RED5::setQuality(!HQ);
}

void SystemActivePublisherNormal::ready()
{
    // The receiver asked for live video and nothing has turned it off since the loss: without
    // this, its picture would stay frozen until someone turns live video off and on again. A
    // "streaming" false left for us in the shared object still ends it at the join's sync.
    if (std::exchange(m_resumeLive, false) && videoOnOff)
        startStreaming();
    QPointer<SystemActivePublisherNormal> self(this);
    platform::rt().scheduler().callLater([self] {
        if (!self)
            return;
        const QStringList names = platform::rt().cameras().names();
        RED5::setCamNumber(int(names.size()));
        RED5::setCamsList(names);
        self->setOrient();
    });
}

QString SystemActivePublisherNormal::getOrient() const
{
    const auto& stage = platform::rt().stage();
    return HomeStationPicture::checkOrientation(HomeStationPicture::orientationName(stage.deviceOrientation()),
                                                isOnStage(), stage.autoOrients(), stage.widthPx(), stage.heightPx());
}

void SystemActivePublisherNormal::orientChanged()
{
    if (getOrient() != orient)
        setOrient();
}

void SystemActivePublisherNormal::setOrient()
{
    if (!isOnStage())
        return;
    const auto& stage = platform::rt().stage();
    orient = HomeStationPicture::updatedOrientation(HomeStationPicture::orientationName(stage.deviceOrientation()),
                                                    stage.autoOrients(), stage.widthPx(), stage.heightPx());
    if (HomeStationPicture::reported(orient))
        RED5::setOrientation(orient);
}

void SystemActivePublisherNormal::centerVideoDisplay()
{
    if (!pictureMade)
        return;
    changerotationbtn->show();
    setOrient();
    const double base = HomeStationPicture::baseAngle(connectingCamtype, GLOB::getIstablet(),
                                                      platform::rt().device().manufacturer().value_or(QString()), orient);
    vdisplay->setRotation(base + rot2);
    platform::rt().scheduler().callLater(guarded(&SystemActivePublisherNormal::laterCenter));
}

void SystemActivePublisherNormal::laterCenter()
{
    if (isOnStage()) {
        const double w = vdisplay->width();
        const double h = vdisplay->height();
        const double s = vdisplay->displayedWidth() > vdisplay->displayedHeight() ? std::min(h / 480, w / 640)
                                                                                  : std::min(h / 640, w / 480);
        vdisplay->setScale(s * 0.99, s * 0.99);
        const QRectF b = vdisplay->pictureBounds();
        vdisplay->setPicturePos(vdisplay->picturePos() + QPointF(w / 2, h / 2) - b.center());
    }
    videoMaskWidth = vdisplay->displayedWidth();
    videoMaskHeight = vdisplay->displayedHeight();
    if (!pictureMade)
        return;
    m_placed = true;
    if (m_snapshotWaiting) {
        m_snapshotWaiting = false;
        takeSnapshot();
    }
}

void SystemActivePublisherNormal::rotation_clickHandler()
{
    if (zoomEndHomestation > 0) {
        zoomEndHomestation = 0;
        vdisplay->clearPictureMask();
        if (std::isfinite(videoMaskWidth) && std::isfinite(videoMaskHeight))
            vdisplay->setDisplayedSize(videoMaskWidth, videoMaskHeight);
    }
    rot2 = rot2 >= 270 ? 0 : rot2 + 90;
    ret2 = rot2;
    centerVideoDisplay();
    FirebaseStats::buttonEvents(QStringLiteral("VerUzorVidRot"));
}

void SystemActivePublisherNormal::showVideoBtn_clickHandler()
{
    vdisplay->setIncludeInLayout(true);
    vdisplay->show();
    cameraoff->hide();
    if (!videoOnOff)
        vdisplay->attachCamera(cam);
    centerVideoDisplay();
}

void SystemActivePublisherNormal::zoomHomestation()
{
    const double z = zoomEndHomestation;
    const double dx = videoMaskWidth / 10000;
    const double dy = videoMaskHeight / 10000;
    const bool steps = std::isfinite(dx) && std::isfinite(dy);
    if (z >= 1 && z <= 8) {
        videoZoomMask();
        if (steps)
            vdisplay->setScale(vdisplay->scaleX() + dx, vdisplay->scaleY() + dy);
    } else if (z < 0) {
        videoZoomMask();
        if (steps)
            vdisplay->setScale(vdisplay->scaleX() - dx, vdisplay->scaleY() - dy);
    } else if (z == 9) {
        videoZoomMask();
    } else {
        platform::rt().scheduler().callLater(guarded(&SystemActivePublisherNormal::laterCenter));
    }
}

void SystemActivePublisherNormal::videoZoomMask()
{
    // no mask before the picture has been fitted once: it would have no size
    if (!std::isfinite(videoMaskWidth) || !std::isfinite(videoMaskHeight))
        return;
    const QRectF mask((vdisplay->width() - videoMaskWidth) / 2, (vdisplay->height() - videoMaskHeight) / 2,
                      videoMaskWidth, videoMaskHeight);
    vdisplay->setPictureMask(mask);
}

void SystemActivePublisherNormal::createSnapshot()
{
    QUEMBOService* service = GLOB::SER();
    if (!service->activityID.isEmpty()) {
        takeSnapshot();
        return;
    }
    const auto mic = SoundsController::mic();
    const QString loudness = QString::number(mic ? mic->activityLevel() : 0);
    QPointer<SystemActivePublisherNormal> self(this);
    service->newActivityIn(QStringLiteral("Snapshot"), QStringLiteral(""), GLOB::ActivityTimeStamp(), loudness,
                           QStringLiteral(""), QStringLiteral(""), QStringLiteral(""),
                           [self](const QString&) {
                               // a refused save leaves no id: that snapshot is dropped
                               if (GLOB::SER()->activityID.isEmpty())
                                   return;
                               // The receiver waits behind its busy overlay for the picture, also
                               // when a newer view has let this one go meanwhile.
                               SystemActivePublisherNormal* view = self ? self.data() : HomeStationHandOver::current();
                               if (view)
                                   view->takeSnapshot();
                           },
                           getRotationNum());
}

void SystemActivePublisherNormal::takeSnapshot()
{
    // Before the picture is placed it has no size worth a picture; the placement takes it.
    if (!pictureMade || !m_placed) {
        m_snapshotWaiting = true;
        return;
    }
    const QString id = GLOB::SER()->activityID;
    if (id.isEmpty())
        return;
    RED5::setNewActivity(QStringLiteral(" - ") + id);
    QRectF b = vdisplay->pictureBounds();
    if (zoomEndHomestation < 0)
        zoomEndHomestation = -zoomEndHomestation;
    const double z = zoomEndHomestation;
    if (z >= 1 && z <= 8 && std::isfinite(videoMaskWidth) && std::isfinite(videoMaskHeight)) {
        b.translate(HomeStationPicture::cropShift(vdisplay->rotation(), ret2, z, videoMaskWidth, videoMaskHeight));
        b.setWidth(videoMaskWidth);
        b.setHeight(videoMaskHeight);
    }
    const bool turned = isOnStage() && !platform::rt().stage().autoOrients();
    const auto plan = HomeStationPicture::snapshot(b, turned, orient);
    if (plan.size.isEmpty())
        return;
    const QImage picture = vdisplay->renderToImage(plan.size, plan.transform, QColor::fromRgba(0x00FF0000));
    const QByteArray jpeg = platform::rt().pictures().encodeJpeg(picture, 50);
    // The receiver waits for the picture's path behind its busy overlay, also when this view has
    // been let go before the upload's reply.
    GLOB::SER()->sendImage(jpeg, [](const QString& reply) { imageSaved(reply); });
}

void SystemActivePublisherNormal::imageSaved(const QString& reply)
{
    if (reply.isNull())
        return;
    const ServiceReply parsed = ServiceReply::parse(reply.toUtf8());
    if (!parsed.wellFormed())
        return;
    const QDomElement path = parsed.root().elementsByTagName(QStringLiteral("path")).item(0).toElement();
    const QString stored = BoundedXml::ownText(path);
    if (path.isNull() || stored.isEmpty())
        return;
    RED5::createdImage(stored);
}

double SystemActivePublisherNormal::getRotationNum() const
{
    return HomeStationPicture::rotationValue(pictureMade, orient, connectingCamtype, ret2);
}

void SystemActivePublisherNormal::sendRecordedStreamActivity()
{
    QUEMBOService* service = GLOB::SER();
    const QString streamPath = RED5::recordingStreamName;
    service->newActivityIn(QStringLiteral("New recorded activity"),
                           platform::rt().strings().get(QStringLiteral("video_activity")), GLOB::ActivityTimeStamp(),
                           QStringLiteral("50"), QStringLiteral(""), streamPath, QStringLiteral(""),
                           [](const QString& reply) {
                               // a refused save must not announce a recording that was not stored
                               const ServiceReply parsed = ServiceReply::parse(reply.toUtf8());
                               if (ServiceReply::childText(parsed.root(), QStringLiteral("status")) != QLatin1String("OK"))
                                   return;
                               RED5::setNewActivity(QStringLiteral(" - ") + GLOB::SER()->activityID);
                               RED5::notifyVideoRecorded(true);
                           },
                           getRotationNum());
    RED5::recordingStreamName = QStringLiteral("");
}

