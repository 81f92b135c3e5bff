/*
 * Exercises SoundsController directly, without a view: the shared microphone and its activity
 * time, built-in and own sounds, recording, saving, and the activity sent to the web service. A
 * recording fills the clip that the controller holds, saving writes that clip under the name in
 * recordingSound, and playback reads such a file back as big-endian floats. This state belongs to
 * no instance, so the steps within a test build on each other and their order matters. settle()
 * delivers pending microphone events before a result is read.
 */
#include "StationFixture.h"
#include "platform/sim/SimMicrophone.h"
#include "station/SoundsController.h"
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <bit>

using platform::MicCodec;
using platform::SimMicrophone;

namespace {

// Builds the stored format apart from the code under test: four bytes per sample, most significant
// first. bit_cast keeps the bits of the float, where a numeric conversion would turn 0.25 into 0;
// 0.25 becomes the bytes 3E 80 00 00.
QByteArray bigEndianFloats(const QVector<float>& samples)
{
    QByteArray out(samples.size() * 4, '\0');
    for (qsizetype i = 0; i < samples.size(); ++i)
        qToBigEndian(std::bit_cast<quint32>(samples[i]), out.data() + i * 4);
    return out;
}

class Sounds : public StationFixture {
protected:
    Sounds() { GLOB::setIsPublisher(true); }
    // Asking is itself a step: mic() takes up a microphone when none is held, which raises
    // handlesTaken(). The result is null if there is no microphone.
    std::shared_ptr<SimMicrophone> shared()
    {
        return std::dynamic_pointer_cast<SimMicrophone>(SoundsController::mic());
    }
    // Gives 0 when nothing plays and also when several sounds do, so a check for one sound fails
    // on a leftover one too.
    platform::SoundChannelId onlyPlaying()
    {
        const auto playing = sim().sound().playing();
        return playing.size() == 1 ? playing.first() : 0;
    }
};

// The gain is stored before the first call because a new handle is set up from the settings of
// that moment. The second call has to return the same handle without taking another.
TEST_F(Sounds, SharedMicrophoneIsTakenUpOnceWithItsSettings)
{
    GLOB::setMicGain(33);
    auto mic = shared();
    ASSERT_NE(mic, nullptr);
    EXPECT_EQ(SoundsController::mic(), mic);
    EXPECT_EQ(sim().microphones().handlesTaken(), 1);
    EXPECT_EQ(mic->codec(), MicCodec::Speex);
    EXPECT_EQ(mic->rate(), 44);
    EXPECT_EQ(mic->gain(), 33);
    EXPECT_TRUE(mic->echoSuppression());
    EXPECT_FALSE(mic->loopBack());
    EXPECT_EQ(mic->silenceLevel(), 2);
    EXPECT_EQ(mic->silenceTimeout(), 2000);
    EXPECT_EQ(mic->framesPerPacket(), 1);
    EXPECT_EQ(mic->encodeQuality(), 6);
    // it listens to the samples, so it captures while no stream holds it
    EXPECT_TRUE(mic->isCapturing());
}

TEST_F(Sounds, NoMicrophoneGivesNone)
{
    sim().microphones().setPresent(false);
    EXPECT_EQ(SoundsController::mic(), nullptr);
    GLOB::setMicGain(20); // nothing to set, nothing breaks
}

// The shared microphone captures as soon as it is taken up, so a mere change of the setting must
// not do that. handles() lists those still held, while handlesTaken() also counts dropped ones,
// which is why it stays at 1 at the end.
TEST_F(Sounds, SettingTheGainTakesUpNoMicrophone)
{
    GLOB::setMicGain(20);
    EXPECT_EQ(sim().microphones().handlesTaken(), 0);

    // also after the held one was dropped
    ASSERT_NE(shared(), nullptr);
    SoundsController::resetMic();
    GLOB::setMicGain(25);
    EXPECT_TRUE(sim().microphones().handles().isEmpty());
    EXPECT_EQ(sim().microphones().handlesTaken(), 1);
}

TEST_F(Sounds, ActivityTimeFollowsTheReportsOfTheSharedMicrophone)
{
    GLOB::setMicGain(50); // a fresh home station's gain is 0, which hears nothing
    ASSERT_NE(shared(), nullptr);
    settle();
    sim().advance(100);
    sim().microphones().setLevel(30);
    settle();
    // The activity time is the clock reading at the report, here the 100 ms advanced before the
    // level rose.
    EXPECT_EQ(SoundsController::micActTime, 100);

    // a registered activity (-2) lasts until the next report
    SoundsController::micActTime = -2;
    sim().microphones().setLevel(1); // at or below the silence level, quiet after the time-out
    // One millisecond short of the 2000 ms silence time-out, so no quiet report has come and the
    // registered state still stands. The next millisecond brings it and sets -1.
    sim().advance(1999);
    EXPECT_EQ(SoundsController::micActTime, -2);
    sim().advance(1);
    EXPECT_EQ(SoundsController::micActTime, -1);
}

// Dropping the handle also clears the activity time. The next read takes a new handle with the
// settings in force by then, gain 45 and the recording codec, while the dropped one keeps its gain
// of 10.
TEST_F(Sounds, ResetMicTakesTheStoredGainAtTheNextRead)
{
    GLOB::setMicGain(10);
    auto before = shared();
    sim().microphones().setLevel(80);
    settle();
    // At gain 10 a level of 80 counts as 80 * 10 / 50 = 16, still above the silence level of 2, so
    // there is an activity for the reset to clear.
    ASSERT_GE(SoundsController::micActTime, 0);

    SoundsController::resetMic();
    EXPECT_EQ(SoundsController::micActTime, -1);
    GLOB::recordingCodec = true;
    GLOB::setMicGain(45); // stored only: no microphone is held
    EXPECT_EQ(sim().microphones().handlesTaken(), 1);
    auto after = shared();
    EXPECT_EQ(sim().microphones().handlesTaken(), 2);
    EXPECT_NE(after, before);
    EXPECT_EQ(after->gain(), 45);
    EXPECT_EQ(after->codec(), MicCodec::Nellymoser);
    EXPECT_EQ(before->gain(), 10);

    // the dropped handle no longer moves the activity time
    SoundsController::micActTime = -1;
    before->setSilenceLevel(0);
    settle();
    EXPECT_NE(SoundsController::micActTime, -1.0); // from the new handle, level 80 over 2
}

// The counterpart to a gain that is only stored: with a handle held, the change must reach it at
// once, without a reset.
TEST_F(Sounds, SettingTheGainReachesTheSharedMicrophone)
{
    auto mic = shared();
    GLOB::setMicGain(85);
    EXPECT_EQ(mic->gain(), 85);
}

// Numbers that name no sound, such as 8 and -1, fall back to the first one. So does 2.5, which
// means the number has to match exactly and is not cut down to 2. 7 is missing here because it is
// the own sound and has no resource.
TEST_F(Sounds, PlaySoundPicksTheBuiltInSoundByNumber)
{
    const struct {
        double number;
        const char* resource;
    } rows[] = {
        {1, ":/sounds/reaction1.wav"}, {2, ":/sounds/reaction2.wav"}, {6, ":/sounds/reaction6.wav"},
        {0, ":/sounds/bark.wav"},      {8, ":/sounds/reaction1.wav"}, {-1, ":/sounds/reaction1.wav"},
        {2.5, ":/sounds/reaction1.wav"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.number);
        // Muted before each play, so the volume of 1.0 below shows that playSound() raises it
        // itself.
        sim().sound().setGlobalVolume(0);
        const int stops = sim().sound().stopAllCount();
        SoundsController::playSound(row.number);
        // Each call stops the others exactly once, which is also why onlyPlaying() finds a single
        // sound although the row before left one running.
        EXPECT_EQ(sim().sound().stopAllCount(), stops + 1);
        const auto id = onlyPlaying();
        EXPECT_EQ(sim().sound().resourceOf(id), QString::fromLatin1(row.resource));
        EXPECT_EQ(sim().sound().started().last().volume, 1.0);
        EXPECT_EQ(sim().sound().globalVolume(), 1.0);
    }
}

// A sound left out of the build shows only when its resource is opened, so each path goes through
// QFile. A WAV file begins with the four letters RIFF. The loop ends at 6 because 7 plays samples
// and not a resource.
TEST_F(Sounds, EveryBuiltInSoundIsEmbedded)
{
    for (int n = 0; n <= 6; ++n) {
        SoundsController::playSound(n);
        const QString resource = sim().sound().resourceOf(onlyPlaying());
        QFile file(resource);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << resource.toStdString();
        EXPECT_TRUE(file.read(4) == "RIFF") << resource.toStdString();
    }
}

// Choosing the own sound silences sound 3 even though nothing takes its place. The same call plays
// once the file is there, so its absence must not be remembered.
TEST_F(Sounds, OwnSoundWithoutAFileStopsEverythingAndPlaysNothing)
{
    SoundsController::playSound(3);
    SoundsController::playSound(7);
    EXPECT_TRUE(sim().sound().playing().isEmpty());

    sim().privateStorage().write(SoundsController::SOUND_ME, bigEndianFloats({0.25f}));
    SoundsController::playSound(7);
    const auto id = onlyPlaying();
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(sim().sound().resourceOf(id).isEmpty()); // a generated sound
}

// Built-in and generated sounds give way to a new one, but a stream must not be cut off by them.
// That holds when the own sound starts and again when the bark does.
TEST_F(Sounds, EverySoundOfTheApplicationStopsForANewOneButAPlayedStreamGoesOn)
{
    sim().privateStorage().write(SoundsController::SOUND_ME, bigEndianFloats({0.25f}));
    SoundsController::playSound(2);
    SoundsController::playRecordedSound();
    const auto clip = sim().sound().generatedChannel();
    // the owner's voice, played from the receiver's stream
    const auto voice = sim().sound().playStream([](float*, int n) { return n; });
    SoundsController::playSound(7);
    const auto own = sim().sound().generatedChannel();
    EXPECT_NE(own, clip);
    auto playing = sim().sound().playing();
    // Sorted so that the order in which the simulator lists its channels does not matter, only
    // which ones are playing.
    std::sort(playing.begin(), playing.end());
    EXPECT_EQ(playing, (QList<platform::SoundChannelId>{voice, own}));

    SoundsController::playSound(0);
    EXPECT_TRUE(sim().sound().isPlaying(voice));
    EXPECT_FALSE(sim().sound().isPlaying(own));
}

// Narrower than the stop inside playSound(). The generated sound is started second because
// playSound() would have ended it.
TEST_F(Sounds, StopSoundsStopsOnlyTheBuiltInSound)
{
    SoundsController::playSound(2);
    const auto generated = sim().sound().playGenerated([](float*, int n) { return n; });
    SoundsController::stopSounds();
    EXPECT_EQ(sim().sound().playing(), QList<platform::SoundChannelId>{generated});
}

// The recorder listens with gain 70 and silence level 0, settings that would upset the activity
// detection if they reached the shared microphone. Hence the separate handle, and the check that
// the shared one keeps its silence level of 2.
TEST_F(Sounds, RecordingUsesAHandleOfItsOwnAndKeepsBigEndianFloats)
{
    auto sharedMic = shared();
    GLOB::recordingCodec = true;
    SoundsController::startRecording();
    auto recorder = sim().microphones().lastHandle();
    ASSERT_NE(recorder, sharedMic);
    EXPECT_EQ(recorder->gain(), 70);
    EXPECT_EQ(recorder->silenceLevel(), 0);
    EXPECT_EQ(recorder->rate(), 44);
    EXPECT_EQ(recorder->codec(), MicCodec::Nellymoser);
    EXPECT_EQ(sim().microphones().playbackModeCalls(), 1);
    EXPECT_EQ(sharedMic->silenceLevel(), 2); // nothing leaked into the shared microphone

    // gain 70 scales the input by 70/50
    sim().microphones().feed({0.5f, -0.25f});
    settle();
    SoundsController::stopRecording();
    // Fed after the stop, so 0.125 must not turn up in the clip.
    sim().microphones().feed({0.125f});
    settle();
    EXPECT_TRUE(recorder->isReleased());
    // 0.5 * 1.4 = 0.7 and -0.25 * 1.4 = -0.35, eight bytes in all. Saving then writes the same
    // bytes with no further conversion.
    EXPECT_EQ(SoundsController::clip(), bigEndianFloats({0.5f * 1.4f, -0.25f * 1.4f}));

    SoundsController::recordingSound = SoundsController::SOUND_ME;
    ASSERT_TRUE(SoundsController::saveRecordedSound());
    EXPECT_EQ(sim().privateStorage().read(QStringLiteral("me.ws")), SoundsController::clip());
}

TEST_F(Sounds, SaveWithoutAClipOrAFailedWriteReportsNothingWritten)
{
    SoundsController::recordingSound = SoundsController::SOUND_ME;
    EXPECT_FALSE(SoundsController::saveRecordedSound());
    EXPECT_FALSE(sim().privateStorage().exists(QStringLiteral("me.ws")));

    SoundsController::startRecording();
    SoundsController::stopRecording();
    sim().privateStorage().failWrites();
    EXPECT_FALSE(SoundsController::saveRecordedSound());
}

// Both ways of ending up without samples are covered, a recording that heard nothing and one that
// could not start, and neither may cost the user a sound that already exists.
TEST_F(Sounds, NothingRecordedNeverReplacesTheSavedSound)
{
    const QByteArray saved(4000, '\x11');
    sim().privateStorage().write(QStringLiteral("me.ws"), saved);
    SoundsController::recordingSound = SoundsController::SOUND_ME;

    // a recording that got no sample
    EXPECT_TRUE(SoundsController::startRecording());
    SoundsController::stopRecording();
    EXPECT_FALSE(SoundsController::saveRecordedSound());
    EXPECT_EQ(sim().privateStorage().read(QStringLiteral("me.ws")), saved);

    // with no microphone a recording does not start, and the clip held so far stays
    SoundsController::startRecording();
    sim().microphones().feed({0.5f});
    settle();
    SoundsController::stopRecording();
    // Remembered while a microphone is still present. The failed start that follows must not empty
    // the clip, so the old samples may be given up only once a microphone is there. The stop after
    // it has nothing to end and must leave the clip alone too.
    const QByteArray held = SoundsController::clip();
    sim().microphones().setPresent(false);
    EXPECT_FALSE(SoundsController::startRecording());
    SoundsController::stopRecording();
    EXPECT_EQ(SoundsController::clip(), held);
    EXPECT_TRUE(sim().microphones().handles().isEmpty());
}

// The own sound: written, read back and played block by block.
struct ClipCase {
    int bytes;              // length of "me.ws"
    int blocks;             // blocks of 8192 frames before the sound ends
};

class OwnSoundPlayback : public Sounds, public testing::WithParamInterface<ClipCase> {};

// Runs once per length in the list below. The division by four drops an incomplete sample: 6 bytes
// hold one sample and two spare bytes, which must be ignored and not played as noise.
TEST_P(OwnSoundPlayback, FeedsEveryWholeSampleToBothChannelsThenSilenceThenEnds)
{
    const ClipCase c = GetParam();
    // The values climb from -0.5 to 0.495 and repeat every 200 samples, so a lost or shifted
    // sample shows up as a wrong value at its frame.
    QVector<float> samples;
    for (int i = 0; i < c.bytes / 4; ++i)
        samples << float(i % 200) / 200.0f - 0.5f;
    QByteArray file = bigEndianFloats(samples);
    file.append(QByteArray(c.bytes % 4, '\x7f')); // a torn last sample
    sim().privateStorage().write(QStringLiteral("me.ws"), file);

    SoundsController::playPreRecordedSound(QStringLiteral("me.ws"));
    EXPECT_EQ(sim().sound().globalVolume(), 1.0);
    const auto id = sim().sound().generatedChannel();
    // Even a file of 0 or 3 bytes gets a channel; it ends at the first pull, when there is no
    // sample to give.
    ASSERT_NE(id, 0u);
    QVector<float> heard;
    for (int b = 0; b < c.blocks; ++b) {
        const QVector<float> block = sim().sound().pull(id);
        // Each block has to be full, two floats per frame, even if a single sample is left: for 4
        // bytes the first frame carries it and the other 8191 are silence.
        ASSERT_EQ(block.size(), 2 * SoundsController::framesPerRequest) << "block " << b;
        heard += block;
    }
    EXPECT_TRUE(sim().sound().pull(id).isEmpty());
    EXPECT_FALSE(sim().sound().isPlaying(id));

    // The channels alternate, so frame f lies at 2 * f and 2 * f + 1, and both must carry the same
    // sample.
    for (qsizetype f = 0; f < heard.size() / 2; ++f) {
        const float expected = f < samples.size() ? samples[f] : 0.0f;
        ASSERT_EQ(heard[2 * f], expected) << "frame " << f;
        ASSERT_EQ(heard[2 * f + 1], expected) << "frame " << f;
    }
}

// The lengths sit around the edges: no whole sample, exactly one, one with a torn rest, exactly
// one block, and one sample more. 8193 samples need a second block for the last one.
INSTANTIATE_TEST_SUITE_P(Lengths, OwnSoundPlayback,
                         testing::Values(ClipCase{0, 0}, ClipCase{3, 0}, ClipCase{4, 1}, ClipCase{6, 1},
                                         ClipCase{8192 * 4, 1}, ClipCase{8193 * 4, 2}, ClipCase{8193 * 4 + 2, 2}));

// Playback loads the file into the same clip that a recording fills. Saving afterwards therefore
// stores the four bytes of other.ws and not the twelve recorded before.
TEST_F(Sounds, PlayingAFileMakesItTheClipThatIsSaved)
{
    SoundsController::startRecording();
    sim().microphones().feed({0.1f, 0.2f, 0.3f});
    settle();
    SoundsController::stopRecording();
    const QByteArray stored = bigEndianFloats({-0.75f});
    sim().privateStorage().write(QStringLiteral("other.ws"), stored);
    SoundsController::playPreRecordedSound(QStringLiteral("other.ws"));

    SoundsController::recordingSound = SoundsController::SOUND_ME;
    ASSERT_TRUE(SoundsController::saveRecordedSound());
    EXPECT_EQ(sim().privateStorage().read(QStringLiteral("me.ws")), stored);
}

// The table shows how far the translations go: German and Portuguese have their own description
// but the English name, and a language without texts, such as Italian, gets English for both.
TEST_F(Sounds, PushActivitySavesANoiseActivityInTheCurrentLanguage)
{
    const struct {
        const char* language;
        QString name;
        QString description;
    } rows[] = {
        {"en_US", QStringLiteral("New activity"), QStringLiteral("Pet Noise (barking) Recognized")},
        {"de_DE", QStringLiteral("New activity"), QStringLiteral("Lärm (Bellen) erkannt")},
        {"pt_BR", QStringLiteral("New activity"), QStringLiteral("Ruído (Latindo) Registrado")},
        {"fr_FR", QStringLiteral("Nouvelle activité"), QStringLiteral("Bruit d'animal (aboiement) reconnu")},
        {"es_ES", QStringLiteral("Nueva actividad"), QStringLiteral("Se detectó ruido (ladridos)")},
        {"it_IT", QStringLiteral("New activity"), QStringLiteral("Pet Noise (barking) Recognized")},
    };
    auto mic = shared();
    sim().microphones().setLevel(20); // gain 0 on a fresh home station: set one
    GLOB::setMicGain(50);
    settle();
    const QString path = QStringLiteral("/interfaces/saveActivity.xml");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.language);
        // A leftover id from an earlier activity. It has to be cleared before the request is
        // built, or the new noise would be sent as a report on activity 99.
        GLOB::SER()->activityID = QStringLiteral("99");
        GLOB::setLanguage(QString::fromLatin1(row.language));
        SoundsController::pushActivity([](const QString&) {});
        EXPECT_EQ(GLOB::SER()->activityID, QString());
        const auto* request = sim().web().next(path);
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->form(QStringLiteral("name")), row.name);
        EXPECT_EQ(request->form(QStringLiteral("description")), row.description);
        // The level of 20 at gain 50, thus unscaled; the gain set above reached the handle already
        // held.
        EXPECT_EQ(request->form(QStringLiteral("loudness")), QStringLiteral("20"));
        // Here a missing field is as good as an empty one. The fields checked next must be present
        // and empty, since a missing one would not compare equal to an empty string.
        EXPECT_EQ(request->form(QStringLiteral("report_id")).value_or(QString()), QString());
        // Empty, not the "null" of an unset value: a stream path of "null" would read as a recording.
        for (const char* field : {"actiontaken", "streampath", "imagepath"})
            EXPECT_EQ(request->form(QString::fromLatin1(field)), QStringLiteral("")) << field;
        EXPECT_EQ(request->form(QStringLiteral("rotation")), QStringLiteral("0"));
        sim().web().answer(request->id, "<data><status>OK</status><id>5</id></data>");
        settle();
    }
}

} // namespace
