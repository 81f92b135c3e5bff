#include "DesktopGallery.h"
#include "DesktopPrivateStorage.h"
#include "platform/IScheduler.h"
#include <QBuffer>
#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform {

DesktopGallery::DesktopGallery(IScheduler& scheduler, QString directory)
    : m_scheduler(scheduler)
    , m_directory(std::move(directory))
{
}

QString DesktopGallery::defaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + QStringLiteral("/Tavrix");
}

void DesktopGallery::savePng(const QImage& image, const QString& fileName, std::function<void()> onComplete,
                             std::function<void(const QString& error)> onError)
{
    QString error;
    if (!DesktopPrivateStorage::isPlainName(fileName)) {
        error = QStringLiteral("not a plain file name");
    } else if (image.isNull()) {
        error = QStringLiteral("no picture");
    } else {
        QByteArray png;
        QBuffer buffer(&png);
        QSaveFile file(m_directory + QLatin1Char('/') + fileName);
        if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
            error = QStringLiteral("the picture could not be encoded");
        else if (!QDir().mkpath(m_directory) || !file.open(QIODevice::WriteOnly) || file.write(png) != png.size()
                 || !file.commit())
            error = QStringLiteral("the picture could not be saved");
    }
    // Answered later, as a device's gallery would.
    m_scheduler.singleShot(0, [error, onComplete = std::move(onComplete), onError = std::move(onError)] {
        if (error.isEmpty()) {
            if (onComplete)
                onComplete();
        } else if (onError) {
            onError(error);
        }
    });
}

} // namespace platform
