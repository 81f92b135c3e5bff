/*
 * Saves pictures as PNG files in one folder and reports the outcome through the scheduler. The
 * name and the picture are checked first, then the picture is encoded in memory and written out
 * under a free name. Each failure only sets an error text, so every path ends in the same deferred
 * answer, which calls at most one of the two callbacks.
 */
#include "DesktopGallery.h"
#include "DesktopPrivateStorage.h"
#include "platform/IScheduler.h"
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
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

QString DesktopGallery::freePath(const QString& fileName) const
{
    // Different names can reduce to one ("été.png" and "t.png"): an earlier picture is never
    // replaced, the new one is numbered instead.
    const QString path = m_directory + QLatin1Char('/') + fileName;
    if (!QFileInfo::exists(path))
        return path;
    // The counter goes before the last ending: "a.b.png" becomes "a.b-1.png". A name whose only
    // dot comes first, such as ".png", has no ending and becomes ".png-1".
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? fileName.left(dot) : fileName;
    const QString ending = dot > 0 ? fileName.mid(dot) : QString();
    for (int n = 1;; ++n) {
        const QString numbered = m_directory + QLatin1Char('/') + stem + QLatin1Char('-') + QString::number(n) + ending;
        if (!QFileInfo::exists(numbered))
            return numbered;
    }
}

void DesktopGallery::savePng(const QImage& image, const QString& fileName, std::function<void()> onComplete,
                             std::function<void(const QString& error)> onError)
{
    QString error;
    // Checked before freePath() joins the name to the folder, so that a name cannot lead out of
    // it.
    if (!DesktopPrivateStorage::isPlainName(fileName)) {
        error = QStringLiteral("not a plain file name");
    } else if (image.isNull()) {
        error = QStringLiteral("no picture");
    } else {
        QByteArray png;
        QBuffer buffer(&png);
        QSaveFile file(freePath(fileName));
        // Encoding comes first, so a failure there touches no file. QSaveFile puts the picture
        // under its final name only at commit(), so a failed write leaves no partial picture
        // there.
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
