#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>

namespace platform {

using PictureLoadId = std::uint64_t;

// Loading pictures from an address and coding them. Loads complete on the event thread.
class IPictures {
public:
    virtual ~IPictures() = default;
    virtual PictureLoadId load(const QString& url, std::function<void(const QImage&)> onLoaded,
                               std::function<void(const QString& error)> onError) = 0;
    virtual void cancel(PictureLoadId id) = 0;
    virtual QImage decode(const QByteArray& data) const = 0; // null image when not a picture
    virtual QByteArray encodeJpeg(const QImage& image, int quality) const = 0;
    virtual QByteArray encodePng(const QImage& image) const = 0;
};

} // namespace platform
