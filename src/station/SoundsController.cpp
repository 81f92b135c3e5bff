/*
 * Keeps one shared microphone and one sound clip in the static State `s`. mic() takes the
 * microphone up on first use and connects the listener that stamps micActTime; resetMic() undoes
 * both. Recording uses a second handle: startRecording() appends samples to the clip,
 * stopRecording() ends that, and saveRecordedSound() writes the clip under recordingSound, which
 * must be set by then. Playback feeds the same clip through fillFrames(), and playing a stored
 * file first loads it into the clip, replacing what was recorded.
 */
#include "SoundsController.h"
#include "ReactionSound.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "platform/Runtime.h"
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

using platform::rt;

namespace {
struct Words {
    QString name;
    QString description;
};

Words activityWords(const QString& language)
{
    if (language == QLatin1String("de_DE"))
        return {QStringLiteral("New activity"), QStringLiteral("Lärm (Bellen) erkannt")};
    if (language == QLatin1String("pt_BR"))
        return {QStringLiteral("New activity"), QStringLiteral("Ruído (Latindo) Registrado")};
    if (language == QLatin1String("fr_FR"))
        return {QStringLiteral("Nouvelle activité"), QStringLiteral("Bruit d'animal (aboiement) reconnu")};
    if (language == QLatin1String("es_ES"))
        return {QStringLiteral("Nueva actividad"), QStringLiteral("Se detectó ruido (ladridos)")};
    return {QStringLiteral("New activity"), QStringLiteral("Pet Noise (barking) Recognized")};
}

// Read when a microphone is taken up: changing GLOB::recordingCodec leaves a held microphone on
// its old codec until resetMic() and the next mic().
platform::MicCodec chosenCodec()
{
    return GLOB::recordingCodec ? platform::MicCodec::Nellymoser : platform::MicCodec::Speex;
}

} // namespace

SoundsController::State SoundsController::s;

void SoundsController::installGainHook()
{
    // The core's gain setter reaches the microphone only through this hook. It applies the gain
    // to a microphone that is held and never takes one up: a new gain must not start capturing.
    if (!GLOB::onMicGainChanged)
        GLOB::onMicGainChanged = [](double gain) {
            // The lambda captures nothing and looks at `s` at call time, so one installation
            // serves each microphone taken up later.
            if (s.mic)
                s.mic->setGain(gain);
        };
}

// ---- the shared microphone ----

std::shared_ptr<platform::IMicrophone> SoundsController::mic()
{
    installGainHook();
    if (s.mic)
        return s.mic;
    auto& microphones = rt().microphones();
    if (!microphones.hasMicrophone())
        return nullptr;
    auto m = microphones.defaultMicrophone();
    if (!m)
        return nullptr;
    m->setCodec(chosenCodec());
    m->setRate(44);
    m->setGain(GLOB::micGain());
    m->setUseEchoSuppression(true);
    m->setLoopBack(false);
    m->setSilenceLevel(2);
    m->setFramesPerPacket(1);
    m->setEncodeQuality(6);
    // The listener gets a raw pointer for comparison alone: capturing the shared_ptr would make
    // the microphone own itself through its own signal and keep it alive after resetMic().
    const platform::IMicrophone* raw = m.get();
    s.activityListener = m->activity.connect([raw](bool active) {
        if (s.mic.get() == raw)
            s.micActTime = active ? double(rt().scheduler().nowMs()) : -1;
    });
    // Listening to the samples keeps the microphone capturing, so activity is reported while no
    // stream carries it.
    s.samplesListener = m->samples.connect([](const QVector<float>&) {});
    // Until this assignment the listener's comparison fails, so activity reported during the
    // set-up above leaves micActTime untouched.
    s.mic = std::move(m);
    return s.mic;
}

// Puts micActTime back to -1 even when no microphone is held, so no old time outlives the reset.
// The listeners go before the handle does, as another holder may keep the microphone alive.
void SoundsController::resetMic()
{
    s.micActTime = -1;
    if (!s.mic)
        return;
    s.mic->activity.disconnect(s.activityListener);
    s.mic->samples.disconnect(s.samplesListener);
    s.activityListener = s.samplesListener = 0;
    s.mic.reset();
}

// ---- sounds ----

void SoundsController::playSound(double number)
{
    auto& out = rt().sound();
    out.stopAll();
    // stopAll() has ended the built-in sound too, so its id is forgotten here; the own sound sets
    // none, and stopSounds() therefore does not reach it.
    s.builtIn = 0;
    if (number == ReactionSound::OwnSound) {
        if (rt().privateStorage().exists(SOUND_ME))
            playPreRecordedSound(SOUND_ME);
        return;
    }
    // The bound keeps the conversion to int in range, and NaN or infinity fails the first test. So
    // 3.0 plays resource 3, while 2.5, NaN and 2e6 all fall back to resource 1.
    const bool whole = std::isfinite(number) && number == std::trunc(number) && std::abs(number) < 1e6;
    s.builtIn = out.playEmbedded(ReactionSound::resource(whole ? int(number) : 1), 1.0);
    out.setGlobalVolume(1.0);
}

void SoundsController::playSelActivitySound()
{
    playSound(GLOB::selDetectionSound());
}

void SoundsController::stopSounds()
{
    if (s.builtIn)
        rt().sound().stop(s.builtIn);
    s.builtIn = 0;
}

// ---- the own sound ----

void SoundsController::releaseRecorder()
{
    // Disconnecting first means no late block is appended to the clip after the recording ends.
    // The clip itself stays, ready to be played or saved.
    if (!s.recorder)
        return;
    s.recorder->samples.disconnect(s.recorderListener);
    s.recorder->release();
    s.recorder.reset();
    s.recorderListener = 0;
}

bool SoundsController::startRecording()
{
    // An earlier recording ends even if the new one finds no microphone; its clip is cleared
    // further down, once a microphone is there.
    releaseRecorder();
    auto& microphones = rt().microphones();
    // A handle of its own: these settings never reach the shared microphone.
    auto m = microphones.hasMicrophone() ? microphones.defaultMicrophone() : nullptr;
    // Without a microphone the recording held so far stays, and with it whatever a save would write.
    if (!m)
        return false;
    s.clip.clear();
    m->setCodec(chosenCodec());
    microphones.setPlaybackAudioMode();
    m->setRate(44);
    m->setGain(70);
    m->setSilenceLevel(0);
    s.recorderListener = m->samples.connect([](const QVector<float>& samples) {
        const qsizetype at = s.clip.size();
        // Each sample takes four bytes: a block of 2048 samples grows the clip by 8192. The write
        // pointer is taken after the resize, which may move the data.
        s.clip.resize(at + samples.size() * 4);
        char* out = s.clip.data() + at;
        for (float sample : samples) {
            // The bit pattern is stored in big-endian order whatever the host's own order: 1.0f is
            // 0x3F800000 and becomes the bytes 3F 80 00 00. fillFrames() reverses exactly this.
            qToBigEndian(std::bit_cast<quint32>(sample), out);
            out += 4;
        }
    });
    s.recorder = std::move(m);
    return true;
}

void SoundsController::stopRecording()
{
    releaseRecorder();
}

double SoundsController::recorderLevel()
{
    return s.recorder ? s.recorder->activityLevel() : -1;
}

bool SoundsController::saveRecordedSound()
{
    // An empty clip would silently replace the sound the pet knows.
    if (s.clip.isEmpty() || s.recordingSound.isEmpty())
        return false;
    return rt().privateStorage().write(s.recordingSound, s.clip);
}

// With 10 samples and maxFrames 8, the first call gives 8 frames and moves position to 8. The
// second copies the 2 samples left, adds 6 silent frames and still returns 8, with position now
// 16. The third sees 16 >= 10 and returns 0.
int SoundsController::fillFrames(const QByteArray& clip, qsizetype& position, float* out, int maxFrames)
{
    const qsizetype count = clip.size() / 4; // a trailing partial sample is not a sample
    if (position >= count || maxFrames <= 0)
        return 0;
    const uchar* bytes = reinterpret_cast<const uchar*>(clip.constData());
    const qsizetype whole = std::min<qsizetype>(maxFrames, count - position);
    for (qsizetype i = 0; i < whole; ++i) {
        const float v = std::bit_cast<float>(qFromBigEndian<quint32>(bytes + (position + i) * 4));
        out[2 * i] = v;
        out[2 * i + 1] = v;
    }
    // Counts are in floats, two per frame; without this fill the last block would end in whatever
    // the buffer held before.
    std::fill(out + 2 * whole, out + 2 * qsizetype(maxFrames), 0.0f);
    position += maxFrames;
    return maxFrames;
}

void SoundsController::playRecordedSound()
{
    auto& out = rt().sound();
    // The sound keeps the clip it started with, whatever is recorded or read meanwhile.
    auto position = std::make_shared<qsizetype>(0);
    // The captured QByteArray shares its data until one side writes, so this costs no copy up
    // front, and a new recording detaches s.clip from it. The position sits behind a shared_ptr so
    // that copies of the callback advance together.
    out.playGenerated(
        [clip = s.clip, position](float* frames, int maxFrames) {
            return fillFrames(clip, *position, frames, std::min(maxFrames, framesPerRequest));
        },
        1.0);
    out.setGlobalVolume(1.0);
}

void SoundsController::playPreRecordedSound(const QString& fileName)
{
    // A file that cannot be read leaves an empty clip, which ends at the first request for frames.
    // Whatever was recorded but not saved is gone after this call.
    s.clip = rt().privateStorage().read(fileName).value_or(QByteArray());
    playRecordedSound();
}

QString SoundsController::getSoundFile(const QString& fileName)
{
    return rt().privateStorage().directory() + QLatin1Char('/') + fileName;
}

const QByteArray& SoundsController::clip()
{
    return s.clip;
}

// ---- noise activity ----

void SoundsController::pushActivity(std::function<void(const QString& reply)> completion)
{
    // Without a service nothing is sent and the completion is not called, so a caller must not
    // wait for it.
    QUEMBOService* service = GLOB::SER();
    if (!service)
        return;
    service->activityID = QStringLiteral("");
    const Words words = activityWords(GLOB::getLanguage());
    const auto m = mic();
    // The clamp turns a negative level into 0, and having no microphone counts as 0 too. mic()
    // takes the microphone up here if none is held.
    const double level = m ? std::clamp(m->activityLevel(), 0.0, 100.0) : 0.0;
    service->newActivityIn(words.name, words.description, GLOB::ActivityTimeStamp(), QString::number(level),
                           QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), std::move(completion), 0);
}

void SoundsController::reset()
{
    installGainHook();
    if (platform::installed()) {
        releaseRecorder();
        resetMic();
    }
    // The listeners are disconnected above while their ids are still known. Assigning to `s` keeps
    // its address, so the public references micActTime and recordingSound stay valid.
    s = State{};
}
