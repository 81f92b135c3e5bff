#pragma once
#include "platform/IGallery.h"

namespace platform {

class IScheduler;

// The photo gallery is the user's pictures folder, in a folder "Tavrix" of its own. A desktop
// asks no authorisation for it. A name already taken gets a counter ("t-1.png").
class DesktopGallery : public IGallery {
public:
    explicit DesktopGallery(IScheduler& scheduler, QString directory = defaultDirectory());

    bool isAvailable() const override { return true; }
    GalleryAuthorisation status() const override { return GalleryAuthorisation::Authorised; }
    void requestAuthorisation() override {}
    void savePng(const QImage& image, const QString& fileName, std::function<void()> onComplete,
                 std::function<void(const QString& error)> onError) override;

    QString directory() const { return m_directory; }
    static QString defaultDirectory();

private:
    QString freePath(const QString& fileName) const;
    IScheduler& m_scheduler;
    QString m_directory;
};

} // namespace platform
