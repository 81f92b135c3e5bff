#pragma once
#include "platform/IMicrophone.h"
#include "platform/IScheduler.h"
#include <memory>

namespace platform {

// One handle on the simulated microphone. Its activity follows the input level that the test
// sets (SimMicrophones::setLevel), scaled by this handle's gain and judged against its own
// silence level, so that two handles with different settings report differently.
class SimMicrophone : public IMicrophone, public std::enable_shared_from_this<SimMicrophone> {
public:
    explicit SimMicrophone(double inputLevel);
    ~SimMicrophone() override;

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
    double activityLevel() const override;
    void release() override;

    bool echoSuppression() const { return m_echoSuppression; }
    bool loopBack() const { return m_loopBack; }
    int framesPerPacket() const { return m_framesPerPacket; }
    int encodeQuality() const { return m_encodeQuality; }
    bool isReleased() const { return m_released; }
    bool isActive() const { return m_active; }
    bool isCapturing() const { return !m_released && (m_heldByStream || !samples.empty()); }

    // ---- from SimMicrophones and the simulated streams ----
    void setInputLevel(double level);
    void deliver(const QVector<float>& input);
    void setHeldByStream(bool held);
    void evaluate();

private:
    double effectiveLevel() const;
    void report(bool active);

    MicCodec m_codec = MicCodec::Nellymoser;
    int m_rate = 8;
    double m_gain = 50;
    double m_silenceLevel = 10;
    int m_silenceTimeout = 2000;
    bool m_echoSuppression = false;
    bool m_loopBack = false;
    int m_framesPerPacket = 2;
    int m_encodeQuality = 6;
    double m_input = 0;
    bool m_used = false;
    bool m_active = false;
    bool m_released = false;
    bool m_heldByStream = false;
    TimerId m_quietTimer = 0;
};

} // namespace platform
