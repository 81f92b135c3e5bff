#pragma once
// The one physical audio input of the desktop, on Qt Multimedia. It captures while any
// microphone handle is open and hands every block of mono samples (-1..1) to each of them.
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
    int sampleRate() const { return m_format.sampleRate(); }

private:
    void start();
    void stop();
    void readBlock();

    std::unique_ptr<QAudioSource> m_source;
    QIODevice* m_device = nullptr;
    QAudioFormat m_format;
    std::vector<std::weak_ptr<DesktopMicrophone>> m_handles;
};

} // namespace platform
