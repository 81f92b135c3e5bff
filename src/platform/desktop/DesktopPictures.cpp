/*
 * Loads pictures by sending a web request, decoding the reply and passing the image or an error to
 * the caller. The id of a load is the id of its web request. m_loads holds the ids still in
 * flight, which lets cancel() and the destructor abort this service's requests and no others.
 */
#include "DesktopPictures.h"
#include "platform/IWebRequests.h"
#include <QBuffer>
#include <algorithm>

namespace platform {

DesktopPictures::DesktopPictures(IWebRequests& web)
    : m_web(web)
{
}

DesktopPictures::~DesktopPictures()
{
    // The callbacks of these requests capture this object, so none may be left in flight.
    for (const PictureLoadId id : m_loads)
        m_web.abort(id);
}

PictureLoadId DesktopPictures::load(const QString& url, std::function<void(const QImage&)> onLoaded,
                                    std::function<void(const QString& error)> onError)
{
    // The callbacks need an id that is known only once send() has returned, so they share a cell
    // that is filled then. This relies on neither callback running inside send().
    auto id = std::make_shared<PictureLoadId>(0);
    WebRequest request;
    request.url = url;
    request.maxBytes = kPictureReplyCap;
    *id = m_web.send(
        request,
        [this, id, onLoaded, onError](const WebReply& reply) {
            // Removed before the caller is told, so cancelling this id from within the callback
            // does nothing.
            m_loads.erase(*id);
            const QImage image = decode(reply.body);
            if (image.isNull()) {
                if (onError)
                    onError(QStringLiteral("not a picture"));
            } else if (onLoaded) {
                onLoaded(image);
            }
        },
        [this, id, onError](const QString& error) {
            m_loads.erase(*id);
            if (onError)
                onError(error);
        });
    m_loads.insert(*id);
    return *id;
}

void DesktopPictures::cancel(PictureLoadId id)
{
    if (m_loads.erase(id))
        m_web.abort(id);
}

QImage DesktopPictures::decode(const QByteArray& data) const { return QImage::fromData(data); }

QByteArray DesktopPictures::encodeJpeg(const QImage& image, int quality) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The quality is clamped, so 150 becomes 100 and -1 becomes 0 rather than QImage's default. A
    // null image or a failed save gives an empty array.
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "JPEG", std::clamp(quality, 0, 100)))
        return {};
    return bytes;
}

QByteArray DesktopPictures::encodePng(const QImage& image) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

} // namespace platform
