// The receiver's commands, as the shared object's slots bring them, and the streams they start.
#include "SystemActivePublisherNormal.h"
#include "RED5.h"
#include "SoundsController.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "platform/Runtime.h"
#include "platform/ui/VideoDisplay.h"
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <cmath>
#include <limits>

using platform::MediaValue;

namespace {

// The name of a recording as the receiver wrote it: a text, or a number taken as its text.
// Anything else (a Boolean, a list, an empty text) names no stream, and a recording under it
// would be refused or lost, yet reported as recorded at its stop.
QString recordingName(const MediaValue& v)
{
    if (v.typeId() == QMetaType::Double)
        return std::isfinite(v.toDouble()) ? QString::number(v.toDouble()) : QString();
    if (v.typeId() != QMetaType::QString || v.toString().trimmed().isEmpty())
        return QString();
    return v.toString();
}

double slotNumber(const MediaValue& v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : std::numeric_limits<double>::quiet_NaN();
}

} // namespace

void SystemActivePublisherNormal::sosync(const platform::SlotMap& all)
{
    using platform::asBoolean;
    using platform::holdsValue;
    using platform::looseEqualsFalse;
    using platform::looseEqualsTrue;
    if (!GLOB::isPublisher())
        return;
    auto& scheduler = platform::rt().scheduler();

    if (looseEqualsTrue(all.value(RED5::CAMS_COMMAND))) {
        if (platform::rt().cameras().names().size() > 1) {
            activeCam = activeCam == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0");
            QPointer<SystemActivePublisherNormal> self(this);
            const QString next = activeCam;
            scheduler.callLater([self, next] {
                if (self)
                    self->connectsCam(next);
            });
        }
        RED5::resetCommand(RED5::CAMS_COMMAND);
    }

    const MediaValue streaming = all.value(RED5::STREAMING_COMMAND);
    if (looseEqualsTrue(streaming)) {
        videoOnOff = true;
        vdisplay->attachCamera(cam);
        vdisplay->hide();
        cameraoff->show();
        startStreaming();
        RED5::resetCommand(RED5::STREAMING_COMMAND);
    } else if (holdsValue(streaming) && looseEqualsFalse(streaming)) {
        stopSenderStreaming();
        videoOnOff = false;
        vdisplay->attachCamera(nullptr);
        vdisplay->hide();
        cameraoff->show();
        RED5::resetCommand(RED5::STREAMING_COMMAND);
    }

    if (looseEqualsTrue(all.value(RED5::SNAPSHOT_COMMAND))) {
        createSnapshot();
        RED5::resetCommand(RED5::SNAPSHOT_COMMAND);
    }

    const MediaValue zoom = all.value(RED5::ZOOMEND_NUMBER);
    if (holdsValue(zoom)) {
        zoomEndHomestation = slotNumber(zoom);
        zoomHomestation();
        RED5::resetCommand(RED5::ZOOMEND_NUMBER);
    }

    const MediaValue listen = all.value(RED5::LISTEN_AUDIO_COMMAND);
    if (looseEqualsTrue(listen)) {
        detector.blockActivity = true;
        listenAudio();
        RED5::resetCommand(RED5::LISTEN_AUDIO_COMMAND);
    }
    if (holdsValue(listen) && looseEqualsFalse(listen)) {
        detector.blockActivity = false;
        RED5::closeAllStream(false, true);
        RED5::resetCommand(RED5::LISTEN_AUDIO_COMMAND);
    }

    const MediaValue record = all.value(RED5::STREAMING_RECORD_COMMAND);
    if (holdsValue(record)) {
        const QString name = recordingName(record);
        if (!name.isEmpty()) {
            vdisplay->setIncludeInLayout(false);
            vdisplay->hide();
            vdisplay->attachCamera(cam);
            cameraoff->show();
            startRecordStreaming(name);
        }
        RED5::resetCommand(RED5::STREAMING_RECORD_COMMAND);
    }

    const MediaValue noise = all.value(RED5::AUTONOISE_COMMAND);
    autonoise = holdsValue(noise) ? asBoolean(noise) : false;
    autosoundoff->setVisible(!autonoise);

    const MediaValue hq = all.value(RED5::HQ_COMMAND);
    if (holdsValue(hq)) {
        quality = desktopReceiver;
        const bool wanted = asBoolean(hq);
        hqbtn->setEnabled(!wanted);
        const bool changed = wanted != HQ;
        HQ = wanted;
        if (changed)
            setupCamQuality();
        RED5::resetCommand(RED5::HQ_COMMAND);
    }

    const MediaValue desktop = all.value(RED5::RECEIVER_DESKTOP_MAC);
    if (holdsValue(desktop)) {
        desktopReceiver = slotNumber(desktop);
        quality = desktopReceiver;
    } else {
        desktopReceiver = -1;
        quality = -1;
        RED5::resetCommand(RED5::RECEIVER_DESKTOP_MAC);
    }

    if (looseEqualsTrue(all.value(RED5::REMOTE_LOGOUT_STATION_COMMAND))) {
        remoteLogoutReceived = true;
        QPointer<SystemActivePublisherNormal> self(this);
        scheduler.callLater([self] {
            if (self && self->remoteLogoutReceived)
                self->logOutVerUzorion_clickHandler();
        });
        RED5::resetCommand(RED5::REMOTE_LOGOUT_STATION_COMMAND);
    }
}

void SystemActivePublisherNormal::startPublishing()
{
    // A publish keeps the camera it starts with, so one that comes before the deferred camera
    // connection takes the stored camera now rather than going out without a picture.
    if (!cam)
        connectCameraNow(GLOB::selcam());
    if (auto mic = SoundsController::mic()) {
        mic->setGain(85);
        mic->setSilenceLevel(0);
    }
    detector.blockActivity = true;
}

void SystemActivePublisherNormal::startStreaming()
{
    startPublishing();
    RED5::sendStream(cam, platform::PublishMode::Live);
}

void SystemActivePublisherNormal::startRecordStreaming(const QString& name)
{
    // The new publish ends the recording that runs; its activity is saved now, or the video
    // it left on the server would never be listed.
    if (isRecordingStreaming) {
        sendRecordedStreamActivity();
        isRecordingStreaming = false;
    }
    startPublishing();
    RED5::recordingStreamName = name;
    isRecordingStreaming = true;
    RED5::recordStream(cam, name);
}

void SystemActivePublisherNormal::stopSenderStreaming()
{
    m_resumeLive = false;
    detector.blockActivity = false;
    RED5::closeAllStream();
    if (vdisplay->source() && vdisplay->source() != cam)
        vdisplay->attachSource(nullptr);
    if (isRecordingStreaming) {
        sendRecordedStreamActivity();
        isRecordingStreaming = false;
    }
    if (auto mic = SoundsController::mic()) {
        mic->setGain(GLOB::micGain());
        mic->setSilenceLevel(2);
    }
}

void SystemActivePublisherNormal::listenAudio()
{
    RED5::playStream(QStringLiteral("audio") + GLOB::licenseID);
}
