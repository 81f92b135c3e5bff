#pragma once
// The one physical audio input of the desktop, on Qt Multimedia. It captures while any
// microphone handle is open and hands every block of mono samples (-1..1) to each of them, at
// 44,100 per second whatever rate the device itself runs at.
#include "MonoResampler.h"
#include <QAudioFormat>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

class QAudioSource;
class QIODevice;

namespace platform {

class DesktopMicrophone;

class DesktopAudioInput {
public:
    DesktopAudioInput();
    ~DesktopAudioInput();

    static bool available();
    void attach(const std::shared_ptr<DesktopMicrophone>& handle);
    // Stops capturing once no open handle is left.
    void detachReleased();
    static constexpr int sampleRate = 44100;

private:
    void start();
    void stop();
    void readBlock();

    std::unique_ptr<QAudioSource> m_source;
    QIODevice* m_device = nullptr;
    QAudioFormat m_format;
    MonoResampler m_resampler{sampleRate, sampleRate};
    std::vector<std::weak_ptr<DesktopMicrophone>> m_handles;
};

} // namespace platform
