#pragma once
// The application's audio service: the one microphone everything shares, the time of its last
// activity, the sounds played to the pet and the bark, and the owner's own recorded sound.
// Static state, no instances.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include "platform/IMicrophone.h"
#include "platform/ISoundOutput.h"

class SoundsController {
public:
    SoundsController() = delete;

    static inline const QString SOUND_ME = QStringLiteral("me.ws");
    static constexpr int framesPerRequest = 8192;

    // The shared microphone, taken up with its settings on first use; null without a microphone.
    static std::shared_ptr<platform::IMicrophone> mic();
    // Drops the shared microphone; the next read takes it up with the settings of that moment.
    static void resetMic();

    // Stops every sound, then plays the one with that number (a ReactionSound).
    static void playSound(double number);
    static void playSelActivitySound();
    // Stops the built-in sound that plays.
    static void stopSounds();

    // Starts recording into a new clip; false, with the clip held so far kept, when there is no
    // microphone to record from.
    static bool startRecording();
    static void stopRecording();
    // Writes the clip to the file named `recordingSound`; false when nothing was written, also
    // when the clip holds no sample.
    static bool saveRecordedSound();
    static void playRecordedSound();
    // The activity level (0..100) of the running recording's own microphone; -1 while none runs.
    static double recorderLevel();
    static void playPreRecordedSound(const QString& fileName);
    // The path of a file of that name in the private storage directory.
    static QString getSoundFile(const QString& fileName);

    // Saves a noise activity; the completion gets the raw reply.
    static void pushActivity(std::function<void(const QString& reply)> completion);

    // The clip: 32-bit big-endian float samples, one channel, 44,100 per second.
    static const QByteArray& clip();
    // Fills up to maxFrames stereo frames from the clip at `position` (in samples) onwards, the
    // same sample in both channels and silence once it is used up. Gives 0 frames once
    // `position` is past the clip, which ends the sound.
    static int fillFrames(const QByteArray& clip, qsizetype& position, float* interleavedStereo, int maxFrames);

    // Back to the start values (tests).
    static void reset();

private:
    struct State {
        std::shared_ptr<platform::IMicrophone> mic;
        platform::ListenerId activityListener = 0;
        platform::ListenerId samplesListener = 0;
        double micActTime = -1;
        QString recordingSound;
        QByteArray clip;
        std::shared_ptr<platform::IMicrophone> recorder;
        platform::ListenerId recorderListener = 0;
        platform::SoundChannelId builtIn = 0;
    };
    static State s;
    static void installGainHook();
    static void releaseRecorder();

public:
    static inline double& micActTime = s.micActTime;
    static inline QString& recordingSound = s.recordingSound;
};
