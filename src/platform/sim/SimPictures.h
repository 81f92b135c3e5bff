#pragma once
#include "platform/IPictures.h"

namespace platform {

class SimWebRequests;

// Real decoding and encoding; load() fetches through the simulated web service (a GET), so the
// test answers the fetch with picture bytes (encodePng of any QImage) or fails it.
class SimPictures : public IPictures {
public:
    explicit SimPictures(SimWebRequests& web);
    PictureLoadId load(const QString& url, std::function<void(const QImage&)> onLoaded,
                       std::function<void(const QString& error)> onError) override;
    void cancel(PictureLoadId id) override;
    QImage decode(const QByteArray& data) const override;
    QByteArray encodeJpeg(const QImage& image, int quality) const override;
    QByteArray encodePng(const QImage& image) const override;

    // Loads started so far, cancelled ones included.
    int loadCount() const { return m_loads; }

private:
    SimWebRequests& m_web;
    int m_loads = 0;
};

} // namespace platform
