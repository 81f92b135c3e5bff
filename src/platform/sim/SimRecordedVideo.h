#pragma once
#include "platform/IRecordedVideo.h"
#include <QStringList>

namespace platform {

// A recorded-video player that plays nothing by itself: it keeps what it was told, and the test
// gives it pictures, a failure or the end of the video.
class SimRecordedVideo : public IRecordedVideo {
public:
    QImage currentFrame() const override { return m_frame; }
    void setSource(const QString& url) override;
    QString source() const override { return m_source; }
    void play() override;
    void pause() override;
    void stop() override;
    State state() const override { return m_state; }

    // Every call in order: "source <url>", "play", "pause", "stop".
    const QStringList& calls() const { return m_calls; }
    // A picture of the video, as playing would show it.
    void showFrame(const QImage& frame);
    // The file could not be fetched or read.
    void fail(const QString& error);
    // The video played to its end.
    void finish();

private:
    QString m_source;
    State m_state = State::Idle;
    QImage m_frame;
    QStringList m_calls;
};

} // namespace platform
