#pragma once
#include "platform/IPictures.h"
#include <set>

namespace platform {

class IWebRequests;

// Pictures fetched through the web requests service and coded by QImage.
class DesktopPictures : public IPictures {
public:
    explicit DesktopPictures(IWebRequests& web);
    ~DesktopPictures() override;

    PictureLoadId load(const QString& url, std::function<void(const QImage&)> onLoaded,
                       std::function<void(const QString& error)> onError) override;
    void cancel(PictureLoadId id) override;
    QImage decode(const QByteArray& data) const override;
    QByteArray encodeJpeg(const QImage& image, int quality) const override;
    QByteArray encodePng(const QImage& image) const override;

private:
    IWebRequests& m_web;
    std::set<PictureLoadId> m_loads; // the web requests that are picture loads of this service
};

} // namespace platform
