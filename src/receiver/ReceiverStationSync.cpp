// What the receiver does with the changes of the pair's shared object. Every change comes here
// with the whole slot set, the receiver's own writes and resets included, so the slots are read
// in a fixed order and each notification is reset once handled.
#include "ActivitiesView.h"
#include "ReceiverStation.h"
#include "core/FirebaseStats.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "platform/Runtime.h"
#include "platform/ui/Navigator.h"
#include "station/HomeStationCameraKind.h"
#include "station/HomeStationKind.h"
#include "station/RED5.h"
#include "station/SoundsController.h"
#include <QLabel>
#include <QPushButton>
#include <algorithm>

using platform::asBoolean;
using platform::holdsValue;
using platform::looseEqualsTrue;

using platform::text;

namespace {

bool nonEmptyText(const QVariant& v)
{
    return v.typeId() == QMetaType::QString && !v.toString().isEmpty();
}

} // namespace

void ReceiverStation::sosync(const platform::SlotMap& all)
{
    if (GLOB::isPublisher())
        return;
    const auto slot = [&all](const QString& name) { return all.value(name); };

    // a home station with one camera: in the loose sense the value equals 1 exactly when it
    // equals true
    const QVariant cams = slot(RED5::CAM_NUMBER);
    if (holdsValue(cams) && looseEqualsTrue(cams)) {
        camnumber = 1;
        switchcamerabtn->setVisible(false);
        RED5::resetCommand(RED5::CAM_NUMBER);
    }

    const QVariant snapshot = slot(RED5::LAST_SNAPSHOT_COMMAND);
    if (nonEmptyText(snapshot)) {
        GLOB::alertFotoDisplay(snapshot.toString());
        RED5::resetCommand(RED5::LAST_SNAPSHOT_COMMAND);
        GLOB::hideBusy();
    }

    const QVariant recorded = slot(RED5::LAST_VIDEORECORD_COMMAND);
    if (holdsValue(recorded)) {
        if (looseEqualsTrue(recorded) && showVideoRecordPopUp) {
            GLOB::showBusy();
            platform::rt().scheduler().singleShot(1500, guarded(&ReceiverStation::showRecordedVideoDialog));
        }
        RED5::resetCommand(RED5::LAST_VIDEORECORD_COMMAND);
    }

    const QVariant noise = slot(RED5::AUTONOISE_COMMAND);
    if (holdsValue(noise)) {
        autonoise = asBoolean(noise);
        showAutosound();
    }

    const QVariant activity = slot(RED5::NEW_ACTIVITY_COMMAND);
    if (nonEmptyText(activity)) {
        const QString at = platform::rt().wallClock().localNow().time().toString(QStringLiteral("HH:mm"));
        // The bundle text carries its own blank before the time.
        statuslbl->setText(text("last_activity") + at);
        SoundsController::playSound(0);
        RED5::resetCommand(RED5::NEW_ACTIVITY_COMMAND);
        takesnapshotbtn->setEnabled(true);
        QPointer<ReceiverStation> self(this);
        GLOB::SER()->myActivities([self](const QString& reply) {
            if (self)
                self->myactivities(reply);
        });
    }

    const QVariant quality = slot(RED5::HQ_COMMAND);
    if (holdsValue(quality)) {
        HQ = asBoolean(quality);
        hqbtn->setEnabled(!HQ);
    }

    if (holdsValue(slot(RED5::SYNCHRONIZE_WEBSPEED))) {
        synchro = HQ ? 1 : 0;
        RED5::resetCommand(RED5::SYNCHRONIZE_WEBSPEED);
    }

    const QVariant orientation = slot(RED5::ORIENTATION_COMMAND);
    if (holdsValue(orientation))
        changerotation(orientation.toString());

    // "cams" carries the home station's camera names; the receiver shows nothing of them.

    const QVariant kind = slot(RED5::HOMESTATION_ANDROID);
    if (holdsValue(kind)) {
        setKind(kind);
        RED5::resetCommand(RED5::HOMESTATION_ANDROID);
    }

    const QVariant side = slot(RED5::HOMESTATION_ANDROID_CAMERA);
    if (holdsValue(side)) {
        setCameraSide(side);
        RED5::resetCommand(RED5::HOMESTATION_ANDROID_CAMERA);
    }

    const QVariant badName = slot(RED5::BAD_STREAMNAME);
    if (holdsValue(badName)) {
        if (looseEqualsTrue(badName))
            liveVideoOff_clickHandler();
        RED5::resetCommand(RED5::BAD_STREAMNAME);
    }
}

void ReceiverStation::setKind(const QVariant& value)
{
    const auto info = HomeStationKind::parse(value);
    if (!info)
        return;
    using Device = HomeStationKind::Device;
    androidHomestationTablet = info->device == Device::AndroidTablet;
    androidHomestationPhone = info->device == Device::AndroidPhone;
    appleHomestationTablet = info->device == Device::AppleTablet;
    appleHomestationPhone = info->device == Device::ApplePhone;
    desktopHomestation = info->device == Device::Desktop;
    FirebaseStats::setCurrentScreen(info->analyticsScreen);
}

void ReceiverStation::setCameraSide(const QVariant& value)
{
    const auto flags = HomeStationCameraKind::parse(value);
    if (!flags)
        return;
    androidHomestationFrontCam = flags->front;
    androidHomestationBackCam = flags->back;
}

void ReceiverStation::showRecordedVideoDialog()
{
    GLOB::hideBusy();
    platform::AlertRequest request;
    request.title = QStringLiteral("INFO");
    request.message = text("video_activity") + QLatin1Char(' ') + text("video_activity01") + QLatin1Char('\n')
                   + text("snapshot_created_preview2");
    request.cancelable = false;
    request.options = {{text("petstation_dropdown_activities"), platform::OptionStyle::Positive, 0},
                    {QStringLiteral("OK"), platform::OptionStyle::Cancel, 1}};
    std::unique_ptr<platform::INativeDialog> dialog = platform::rt().dialogs().createAlert(request);
    if (!dialog)
        return;
    platform::INativeDialog* shown = dialog.get();
    QPointer<ReceiverStation> self(this);
    shown->closed.connect([self, shown](int index, const QString&) {
        platform::rt().scheduler().callLater([self, shown, index] {
            if (!self)
                return;
            auto& open = self->m_recordedVideoDialogs;
            open.erase(std::remove_if(open.begin(), open.end(),
                                      [shown](const auto& d) { return d.get() == shown; }),
                       open.end());
            if (index == 0)
                self->pushActivities();
        });
    });
    m_recordedVideoDialogs.push_back(std::move(dialog));
    shown->show();
}
