/*
 * Fetches pictures through the simulated web service and converts between encoded bytes and
 * QImage. load() sends a size-capped request and passes the reply body through decode(). The id it
 * returns is the web request's own, so cancel() can hand it straight to abort().
 */
#include "SimPictures.h"
#include "SimWebRequests.h"
#include <QBuffer>

namespace platform {

SimPictures::SimPictures(SimWebRequests& web)
    : m_web(web)
{
}

PictureLoadId SimPictures::load(const QString& url, std::function<void(const QImage&)> onLoaded,
                                std::function<void(const QString& error)> onError)
{
    ++m_loads;
    WebRequest request;
    request.url = url;
    request.maxBytes = kPictureReplyCap;
    // Both callbacks below may have to report an error, and a moved function can live in only one
    // of them, so they share it through a pointer.
    auto fail = std::make_shared<std::function<void(const QString&)>>(std::move(onError));
    return m_web.send(
        request,
        [this, onLoaded = std::move(onLoaded), fail](const WebReply& reply) {
            const QImage image = decode(reply.body);
            if (image.isNull()) {
                if (*fail)
                    (*fail)(QStringLiteral("Not a picture"));
            } else if (onLoaded) {
                onLoaded(image);
            }
        },
        [fail](const QString& error) {
            if (*fail)
                (*fail)(error);
        });
}

void SimPictures::cancel(PictureLoadId id) { m_web.abort(id); }

QImage SimPictures::decode(const QByteArray& data) const
{
    QImage image;
    // Empty data skips the decoder and gives a null image, which load() reports as "Not a
    // picture".
    if (!data.isEmpty())
        image.loadFromData(data);
    return image;
}

QByteArray SimPictures::encodeJpeg(const QImage& image, int quality) const
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", quality);
    return out;
}

QByteArray SimPictures::encodePng(const QImage& image) const
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

} // namespace platform
