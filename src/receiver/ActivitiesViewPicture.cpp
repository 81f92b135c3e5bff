// A stored picture of the list: its two loads (the picture, then its shape for the frame), the
// time it gets, its place in the room left and the button that saves it.
#include "ActivitiesView.h"
#include "ImageDownload.h"
#include "core/FirebaseStats.h"
#include "core/GLOB.h"
#include "core/PermissionAndroid.h"
#include "core/QUEMBOService.h"
#include "core/RequestFailedNotice.h"
#include "platform/Runtime.h"
#include "platform/ui/Assets.h"
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QUrl>
#include <algorithm>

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
