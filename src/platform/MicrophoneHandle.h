#pragma once
// The settings every microphone handle keeps for itself, whatever feeds it: the desktop's input
// and the simulated one apply them the same way, so a handle's gain and silence level mean the
// same on both.
#include "IMicrophone.h"

namespace platform {

class MicrophoneHandle : public IMicrophone {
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
    int framesPerPacket() const override { return m_framesPerPacket; }
    int encodeQuality() const override { return m_encodeQuality; }

    bool echoSuppression() const { return m_echoSuppression; }
    bool loopBack() const { return m_loopBack; }

protected:
    // After the gain or the silence level changed: a handle that judges its activity from a
    // standing level judges it again.
    virtual void levelSettingsChanged() {}
    // The samples as this handle hands them on: 50 leaves them as they are, 0 silences them,
    // 100 doubles them, always within -1..1.
    QVector<float> withGain(const QVector<float>& input) const;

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
};

} // namespace platform
