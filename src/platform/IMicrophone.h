#pragma once
// The device microphone. Each handle has settings and activity of its own, computed from the one
// physical input, so that a second handle (the own-sound recording) never changes the first.
#include "Signal.h"
#include <QVector>
#include <memory>

namespace platform {

enum class MicCodec { Nellymoser, Speex };

class IMicrophone {
public:
    virtual ~IMicrophone() = default;
    virtual void setCodec(MicCodec codec) = 0;
    virtual MicCodec codec() const = 0;
    virtual void setRate(int kHz) = 0; // 44 means 44,100 Hz
    virtual int rate() const = 0;
    virtual void setGain(double gain) = 0; // 0..100, 50 leaves the input as it is
    virtual double gain() const = 0;
    // level 0..100; timeoutMs -1 keeps the current time-out (2000 ms at first)
    virtual void setSilenceLevel(double level, int timeoutMs = -1) = 0;
    virtual double silenceLevel() const = 0;
    virtual int silenceTimeout() const = 0;
    virtual void setUseEchoSuppression(bool on) = 0;
    virtual void setLoopBack(bool on) = 0;
    virtual void setFramesPerPacket(int frames) = 0;
    virtual void setEncodeQuality(int quality) = 0;
    // What a publishing stream encodes with; a handle that keeps neither reports these.
    virtual int framesPerPacket() const { return 2; }
    virtual int encodeQuality() const { return 6; }
    virtual double activityLevel() const = 0; // 0..100, -1 before the microphone was used
    virtual void release() = 0;               // the handle is dropped; no further events

    // true when the level rises above the silence level; false when it stays at or below it
    // for the silence time-out. With silence level 0 the handle is active and never quiet.
    Signal<bool> activity;
    // Mono samples in -1..1 at the rate, after the gain. Capture runs while a listener or a
    // stream holds the handle.
    Signal<QVector<float>> samples;
};

class IMicrophones {
public:
    virtual ~IMicrophones() = default;
    virtual bool hasMicrophone() const = 0;
    virtual std::shared_ptr<IMicrophone> defaultMicrophone() = 0; // a new handle; null when none
    virtual void setPlaybackAudioMode() = 0;                      // the audio session for media playback
};

} // namespace platform
