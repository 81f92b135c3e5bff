#pragma once
#include "platform/IMicrophone.h"
#include <cstdint>
#include <memory>

namespace platform {

// One handle on the desktop's audio input: its own gain, silence level and activity, computed
// from the samples of the shared input.
class DesktopMicrophone : public IMicrophone {
public:
    void setCodec(MicCodec codec) override { m_codec = codec; }
    MicCodec codec() const override { return m_codec; }
    void setRate(int kHz) override { m_rate = kHz; }
    int rate() const override { return m_rate; }
    void setGain(double gain) override;
    double gain() const override { return m_gain; }
    void setSilenceLevel(double level, int timeoutMs = -1) override;
    double silenceLevel() const override { return m_silenceLevel; }
    int silenceTimeout() const override { return m_silenceTimeout; }
    void setUseEchoSuppression(bool on) override { m_echoSuppression = on; }
    void setLoopBack(bool on) override { m_loopBack = on; }
    void setFramesPerPacket(int frames) override { m_framesPerPacket = frames; }
    void setEncodeQuality(int quality) override { m_encodeQuality = quality; }
    double activityLevel() const override { return m_level; }
    void release() override { m_released = true; }

    bool isReleased() const { return m_released; }
    bool echoSuppression() const { return m_echoSuppression; }
    bool loopBack() const { return m_loopBack; }
    int framesPerPacket() const { return m_framesPerPacket; }
    int encodeQuality() const { return m_encodeQuality; }

    // A block of input samples at the device rate, before this handle's gain.
    void deliver(const QVector<float>& input);

private:
    MicCodec m_codec = MicCodec::Nellymoser;
    int m_rate = 8;
    double m_gain = 50;
    double m_silenceLevel = 10;
    int m_silenceTimeout = 2000;
    bool m_echoSuppression = false;
    bool m_loopBack = false;
    int m_framesPerPacket = 2;
    int m_encodeQuality = 6;
    double m_level = -1;
    bool m_active = false;
    bool m_released = false;
    std::int64_t m_lastLoudMs = 0;
};

} // namespace platform
