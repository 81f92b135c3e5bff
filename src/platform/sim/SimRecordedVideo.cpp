/*
 * Tracks the state and call log of a player while the test supplies frames, failure and end. State
 * and frame are set before a signal fires, so a listener reads the new values.
 */
#include "SimRecordedVideo.h"

namespace platform {

void SimRecordedVideo::setSource(const QString& url)
{
    m_calls << QStringLiteral("source ") + url;
    m_source = url;
    m_state = State::Idle;
    m_frame = QImage();
    frameChanged();
}

void SimRecordedVideo::play()
{
    m_calls << QStringLiteral("play");
    // Without a source the call is logged but the state stays as it was.
    if (!m_source.isEmpty())
        m_state = State::Playing;
}

void SimRecordedVideo::pause()
{
    m_calls << QStringLiteral("pause");
    if (m_state == State::Playing)
        m_state = State::Paused;
}

void SimRecordedVideo::stop()
{
    m_calls << QStringLiteral("stop");
    m_state = State::Idle;
}

void SimRecordedVideo::showFrame(const QImage& frame)
{
    m_frame = frame;
    frameChanged();
}

void SimRecordedVideo::fail(const QString& error)
{
    m_state = State::Idle;
    failed(error);
}

void SimRecordedVideo::finish()
{
    m_state = State::Idle;
    finished();
}

} // namespace platform
