// The desktop's audio: a microphone handle's level and activity computed from the input's
// samples, the generated-sound feed, and a machine without audio devices.
#include "support/SimFixture.h"
#include "platform/desktop/DesktopMicrophone.h"
#include "platform/desktop/DesktopMicrophones.h"
#include "platform/desktop/DesktopSoundOutput.h"
#include "platform/desktop/GeneratedSoundDevice.h"
#include <QAudioDevice>
#include <QMediaDevices>
#include <cmath>

using platform::DesktopMicrophone;
using platform::GeneratedSoundDevice;

namespace {

// A square wave: even samples are +amplitude and odd ones -amplitude. Its peak and its root mean
// square both equal the amplitude, so a test can work out the expected level from that one number.
QVector<float> block(float amplitude, int n = 441)
{
    QVector<float> out(n);
    for (int i = 0; i < n; ++i)
        out[i] = (i % 2 ? -amplitude : amplitude);
    return out;
}

// The clock comes from the simulated scheduler, so the silence time-out can be walked through.
class DesktopAudioTest : public SimFixture {
protected:
    // What the handle reported, in order. Both listeners and the test share ownership of it, so it
    // stays valid whichever of them goes first.
    struct Watch {
        QList<bool> activity;
        QList<float> peaks; // of each block handed on
    };
    // Connect before the first block: a change or block reported earlier is not in the record.
    std::shared_ptr<Watch> watch(DesktopMicrophone& mic)
    {
        auto w = std::make_shared<Watch>();
        mic.activity.connect([w](bool active) { w->activity << active; });
        mic.samples.connect([w](const QVector<float>& s) {
            float peak = 0;
            for (float v : s)
                peak = std::max(peak, std::abs(v));
            w->peaks << peak;
        });
        return w;
    }
};

// The level is amplitude times 100, scaled by gain / 50 and capped at 100. Amplitude 0.3 gives 30
// at gain 50 and 60 at gain 100; 0.8 at gain 100 would be 160 and is held at 100.
TEST_F(DesktopAudioTest, TheLevelFollowsTheSamplesAfterTheHandlesGain)
{
    struct Case {
        double gain;
        float amplitude;
        double level;
    } cases[] = {
        {50, 0.3f, 30}, {0, 0.9f, 0}, {100, 0.3f, 60}, {100, 0.8f, 100}, {25, 0.4f, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gain);
        DesktopMicrophone mic(platform::rt().scheduler());
        // The -1 is distinct from the 0 that the case with gain 0 expects once a block has come
        // in.
        EXPECT_EQ(mic.activityLevel(), -1) << "no level before the microphone was used";
        auto w = watch(mic);
        mic.setGain(c.gain);
        mic.deliver(block(c.amplitude));
        EXPECT_NEAR(mic.activityLevel(), c.level, 0.01);
        ASSERT_EQ(w->peaks.size(), 1);
        // For 0.8 at gain 100 the peak must be 1.0 and not 1.6, so the samples are clipped along
        // with the level.
        EXPECT_NEAR(w->peaks[0], c.level / 100.0, 0.0001) << "the samples handed on carry the gain";
    }
}

TEST_F(DesktopAudioTest, ActivityRisesAboveTheSilenceLevelAndEndsAfterItsTimeOut)
{
    DesktopMicrophone mic(platform::rt().scheduler());
    auto w = watch(mic);
    mic.setSilenceLevel(12.5); // 2000 ms of quiet ends the activity
    mic.deliver(block(0.05f));
    EXPECT_TRUE(w->activity.isEmpty()) << "quiet from the start is no change";
    // 0.125 is exact in binary floating point, so this block lands on 12.5 without rounding and
    // tests the boundary itself.
    mic.deliver(block(0.125f));
    EXPECT_TRUE(w->activity.isEmpty()) << "at the silence level is not above it";
    mic.deliver(block(0.3f));
    EXPECT_EQ(w->activity, QList<bool>{true});
    mic.deliver(block(0.5f));
    EXPECT_EQ(w->activity, QList<bool>{true}) << "one notice while it stays loud";

    // Simulated time moves only through advance(), so the quiet is counted from the 0.5 block:
    // 1999 ms is one too few, and the single millisecond below completes the 2000.
    sim().advance(1999);
    mic.deliver(block(0.02f));
    EXPECT_EQ(w->activity, QList<bool>{true});
    sim().advance(1);
    mic.deliver(block(0.02f));
    EXPECT_EQ(w->activity, (QList<bool>{true, false}));
    // More quiet after the end must not report a second false.
    sim().advance(5000);
    mic.deliver(block(0.02f));
    EXPECT_EQ(w->activity, (QList<bool>{true, false}));

    // A shorter time-out of its own; a loud block in between starts the wait again.
    mic.setSilenceLevel(12.5, 500);
    // Loud at 0 and again at 400, quiet at 800: that is 800 ms after the first loud block but only
    // 400 after the second, so the activity goes on. At 900 the 500 ms are complete and it ends.
    mic.deliver(block(0.4f));
    sim().advance(400);
    mic.deliver(block(0.4f));
    sim().advance(400);
    mic.deliver(block(0.0f));
    EXPECT_EQ(w->activity, (QList<bool>{true, false, true}));
    sim().advance(100);
    mic.deliver(block(0.0f));
    EXPECT_EQ(w->activity, (QList<bool>{true, false, true, false}));
}

TEST_F(DesktopAudioTest, SilenceLevelZeroIsActiveAndNeverQuietAndAReleasedHandleIsSilent)
{
    DesktopMicrophone mic(platform::rt().scheduler());
    auto w = watch(mic);
    // With level 0 even a block of zeros counts as activity, although 0 is not above 0. The 60000
    // ms that follow are far beyond the 2000 ms time-out and still must not end it.
    mic.setSilenceLevel(0);
    mic.deliver(block(0.0f));
    EXPECT_EQ(w->activity, QList<bool>{true});
    sim().advance(60000);
    mic.deliver(block(0.0f));
    EXPECT_EQ(w->activity, QList<bool>{true});

    mic.release();
    mic.deliver(block(0.7f));
    // The two peaks are the zero blocks from before the release; the 0.7 block would have been a
    // third. The release reports no end of activity either.
    EXPECT_EQ(w->peaks.size(), 2) << "a released handle hands nothing on";
    EXPECT_EQ(w->activity, QList<bool>{true});
}

TEST_F(DesktopAudioTest, AGeneratedSoundIsFedInBlocksOf8192FramesUntilTheProviderEnds)
{
    QList<int> asked;
    // 8292 frames in all. The provider is asked three times: it gives 8192, then 100, then 0. Only
    // the 0 ends the sound; a short block does not, hence the third request.
    int left = 8192 + 100; // one whole block and a short one
    GeneratedSoundDevice device([&](float* out, int maxFrames) {
        asked << maxFrames;
        const int n = std::min(left, maxFrames);
        // A frame is two floats, one for each channel, while the counts asked for and returned are
        // in frames.
        for (int i = 0; i < 2 * n; ++i)
            out[i] = 0.25f;
        left -= n;
        return n;
    });
    EXPECT_TRUE(asked.isEmpty()) << "nothing is generated before the sink reads";
    QByteArray all;
    // 65536 bytes, one whole block, is not a multiple of 3000, so some reads straddle two blocks.
    // The loop stops at the first empty read; the size check below would show a gap that ended it
    // early.
    for (;;) {
        const QByteArray part = device.read(3000); // sinks read in chunks of their own size
        if (part.isEmpty())
            break;
        all += part;
    }
    EXPECT_EQ(asked, (QList<int>{8192, 8192, 8192}));
    EXPECT_TRUE(device.finished());
    // 8292 frames of two 4-byte floats are 66336 bytes.
    ASSERT_EQ(all.size(), qsizetype((8192 + 100) * 2 * sizeof(float)));
    const auto* samples = reinterpret_cast<const float*>(all.constData());
    EXPECT_EQ(samples[0], 0.25f);
    EXPECT_EQ(samples[(8192 + 100) * 2 - 1], 0.25f);

    // A provider that gives more than it was asked for is held to the block.
    GeneratedSoundDevice greedy([](float* out, int maxFrames) {
        // It fills just the block it was given but claims four times as many frames; taking that
        // count at its word would read past the buffer.
        std::fill(out, out + 2 * maxFrames, 0.5f);
        return maxFrames * 4;
    });
    EXPECT_EQ(greedy.read(2 * 8192 * sizeof(float)).size(), qsizetype(2 * 8192 * sizeof(float)));
}

// What this machine has decides which half runs; CI's machines have no audio device.
TEST_F(DesktopAudioTest, WithoutAudioDevicesTheMicrophoneIsAbsentAndSoundIsSilent)
{
    platform::DesktopMicrophones microphones(platform::rt().scheduler());
    const bool input = !QMediaDevices::defaultAudioInput().isNull();
    EXPECT_EQ(microphones.hasMicrophone(), input);
    EXPECT_EQ(microphones.defaultMicrophone() != nullptr, input);

    platform::DesktopSoundOutput sound(platform::rt().scheduler());
    // A volume above the range is held at 1.0.
    sound.setGlobalVolume(3);
    EXPECT_EQ(sound.globalVolume(), 1.0);
    int asked = 0;
    const auto first = sound.playEmbedded(QStringLiteral(":/sounds/none.mp3"));
    // The provider counts the request and returns 0 frames, which ends its sound at once.
    const auto second = sound.playGenerated([&](float*, int) { return ++asked, 0; });
    const auto third = sound.playStream([&](float*, int) { return ++asked, 0; });
    // A sound gets an id of its own even when nothing can be played.
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    sound.stop(second);
    // An id that was not handed out above must be tolerated, as must stopping everything after one
    // sound was already stopped.
    sound.stop(12345);
    sound.stopAll();
    if (QMediaDevices::defaultAudioOutput().isNull())
        EXPECT_EQ(asked, 0) << "a machine without output asks for no sound";
}

} // namespace
