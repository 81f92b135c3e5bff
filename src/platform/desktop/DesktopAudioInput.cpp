/*
 * Opens the default input when the first handle is attached and closes it when the last one is
 * gone. In between, each readyRead runs readBlock(), which mixes the block down to mono, resamples
 * it and delivers it to the handles. Handles are held weakly, so a dropped one and a released one
 * count the same and are pruned together.
 */
#include "DesktopAudioInput.h"
#include "DesktopMicrophone.h"
#include <QAudioDevice>
#include <QAudioSource>
#include <QMediaDevices>

namespace platform {

DesktopAudioInput::DesktopAudioInput() = default;

DesktopAudioInput::~DesktopAudioInput()
{
    stop();
}

bool DesktopAudioInput::available()
{
    return !QMediaDevices::defaultAudioInput().isNull();
}

void DesktopAudioInput::attach(const std::shared_ptr<DesktopMicrophone>& handle)
{
    std::erase_if(m_handles, [](const auto& w) {
        auto h = w.lock();
        return !h || h->isReleased();
    });
    m_handles.push_back(handle);
    // A null m_source means not capturing, which includes an earlier start that failed, so each
    // new handle tries again.
    if (!m_source)
        start();
}

void DesktopAudioInput::detachReleased()
{
    std::erase_if(m_handles, [](const auto& w) {
        auto h = w.lock();
        return !h || h->isReleased();
    });
    if (m_handles.empty())
        stop();
}

void DesktopAudioInput::start()
{
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        return;
    QAudioFormat wanted;
    wanted.setSampleRate(sampleRate);
    wanted.setChannelCount(1);
    wanted.setSampleFormat(QAudioFormat::Float);
    // The preferred format may differ in rate, channels and sample type, so readBlock() goes by
    // m_format and never by `wanted`.
    m_format = device.isFormatSupported(wanted) ? wanted : device.preferredFormat();
    // A device that cannot give 44.1 kHz is brought to it here: the own sound file and the
    // published sound are read as 44.1 kHz, and would otherwise play at the wrong pitch.
    m_resampler = MonoResampler(m_format.sampleRate(), sampleRate);
    m_source = std::make_unique<QAudioSource>(device, m_format);
    m_device = m_source->start();
    if (!m_device) {
        m_source.reset();
        return;
    }
    QObject::connect(m_device, &QIODevice::readyRead, m_device, [this] { readBlock(); });
}

void DesktopAudioInput::stop()
{
    if (!m_source)
        return;
    m_source->stop();
    m_source.reset();
    // The device belonged to the source just destroyed; readBlock() checks for this null.
    m_device = nullptr;
}

void DesktopAudioInput::readBlock()
{
    if (!m_device)
        return;
    const QByteArray bytes = m_device->readAll();
    const int frameBytes = m_format.bytesPerFrame();
    if (frameBytes <= 0)
        return;
    // Whole frames only: with two channels of 16 bits a frame is 4 bytes, so 4096 bytes give 1024
    // frames.
    const int frames = int(bytes.size() / frameBytes);
    QVector<float> mono(frames);
    const int channels = m_format.channelCount();
    const int sampleBytes = m_format.bytesPerSample();
    for (int f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += m_format.normalizedSampleValue(bytes.constData() + f * frameBytes + c * sampleBytes);
        // The average, not the sum, keeps the result within -1..1: channels of 0.8 and 0.6 give
        // 0.7, not 1.4.
        mono[f] = sum / float(channels);
    }
    mono = m_resampler.process(mono);
    // copied: a handle may be released from inside its own listener
    const auto handles = m_handles;
    // lock() keeps the handle alive through its own deliver(), and skips one that has gone since
    // the copy was made.
    for (const auto& w : handles)
        if (auto h = w.lock())
            h->deliver(mono);
    detachReleased();
}

} // namespace platform
