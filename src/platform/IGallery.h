#pragma once
#include <QImage>
#include <QString>
#include <functional>

namespace platform {

enum class GalleryAuthorisation { NotDetermined, ShouldExplain, Denied, Unknown, Restricted, Authorised };

// The device's photo gallery.
class IGallery {
public:
    virtual ~IGallery() = default;
    virtual bool isAvailable() const = 0;
    virtual GalleryAuthorisation status() const = 0;
    virtual void requestAuthorisation() = 0;
    // fileName is already reduced to safe characters by the caller
    virtual void savePng(const QImage& image, const QString& fileName, std::function<void()> onComplete,
                         std::function<void(const QString& error)> onError) = 0;
};

} // namespace platform
