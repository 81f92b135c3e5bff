/*
 * Encodes generated microphone samples, decodes the resulting payloads and judges the sound by its
 * level and by how much of it is the original tone, since lossy codecs do not give back the same
 * samples. Other tests hand the decoder malformed or random payloads directly. The encoder holds
 * samples that do not yet fill a packet, and the decoder carries state from one payload to the
 * next, so packets go through one decoder in order. Decoded samples are appended to the caller's
 * vector.
 */
#include "platform/rtmp/FlvAudioDecoder.h"
#include "platform/rtmp/FlvAudioEncoder.h"
#include <gtest/gtest.h>
#include <QRandomGenerator>
#include <cmath>
#include <limits>

using namespace platform;

namespace {

// A microphone delivering a tone in 10 ms blocks.
QList<FlvPacket> encodeTone(FlvAudioEncoder& encoder, int rateHz, double seconds, double hz, float amplitude)
{
    QList<FlvPacket> out;
    const int block = rateHz / 100;
    const int total = int(rateHz * seconds);
    // The phase comes from start + i, so the tone runs on without a jump between blocks. Blocks
    // are always full: one second at 22050 Hz gives 101 blocks of 220 samples, slightly more than
    // asked for. Samples still waiting in the encoder at the end come out only if the caller
    // flushes it.
    for (int start = 0; start < total; start += block) {
        QVector<float> samples(block);
        for (int i = 0; i < block; ++i)
            samples[i] = amplitude * float(std::sin(2 * M_PI * hz * (start + i) / rateHz));
        out += encoder.encode(samples);
    }
    return out;
}

struct Analysis {
    double seconds = 0;
    double rms = 0;
    double toneAmplitude = 0; // of the 440 Hz component
    // Turns false for good at the first measured frame whose left and right samples differ by 1e-4
    // or more.
    bool channelsEqual = true;
};

// Skips the first 100 ms, where the codecs warm up.
Analysis analyse(const QVector<float>& stereo, double toneHz = 440)
{
    Analysis a;
    const qsizetype frames = stereo.size() / 2;
    a.seconds = double(frames) / FlvAudioDecoder::kOutputRate;
    const qsizetype skip = FlvAudioDecoder::kOutputRate / 10;
    double sum = 0, re = 0, im = 0;
    // Correlating with both a cosine and a sine makes the result independent of phase, which the
    // codecs' delay shifts. For a tone of amplitude 0.5 over N frames, hypot(re, im) is about 0.25
    // N, and 2 * 0.25 N / N gives 0.5 again. Level and tone are taken from the left channel alone.
    for (qsizetype i = skip; i < frames; ++i) {
        const float l = stereo[2 * i];
        sum += double(l) * l;
        const double phase = 2 * M_PI * toneHz * double(i) / FlvAudioDecoder::kOutputRate;
        re += l * std::cos(phase);
        im += l * std::sin(phase);
        a.channelsEqual = a.channelsEqual && std::abs(l - stereo[2 * i + 1]) < 1e-4f;
    }
    const double counted = double(frames - skip);
    // Sound no longer than the skipped 100 ms leaves rms and toneAmplitude at 0 and avoids
    // dividing by zero or less.
    if (counted > 0) {
        a.rms = std::sqrt(sum / counted);
        a.toneAmplitude = 2 * std::hypot(re, im) / counted;
    }
    return a;
}

} // namespace

TEST(FlvAudioCodec, RoundTripKeepsTheTone)
{
    struct Case {
        MicCodec codec;
        int rateKHz;
        quint8 header;
        double frameMs;
    };
    // Both Speex rows expect the same header and 20 ms frames whatever the input rate. Nellymoser
    // frames hold 256 samples, so their duration follows the rate: 256 / 8000 s is 32 ms, 256 /
    // 44100 s about 5.8 ms.
    const Case cases[] = {
        {MicCodec::Speex, 44, 0xB2, 20},
        {MicCodec::Speex, 16, 0xB2, 20},
        {MicCodec::Nellymoser, 44, 0x6E, 256 * 1000.0 / 44100},
        {MicCodec::Nellymoser, 22, 0x6A, 256 * 1000.0 / 22050},
        {MicCodec::Nellymoser, 16, 0x42, 16},
        {MicCodec::Nellymoser, 8, 0x52, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.codec == MicCodec::Speex ? "Speex " : "Nellymoser ") << c.rateKHz);
        FlvAudioEncoder encoder;
        FlvAudioEncoder::Settings s;
        s.codec = c.codec;
        s.rateKHz = c.rateKHz;
        ASSERT_TRUE(encoder.open(s)) << encoder.error().toStdString();
        // The setting is a nominal figure, so the tone has to be generated at the exact rate it
        // stands for.
        const int rate = FlvAudioEncoder::hzForKHz(c.rateKHz);
        QList<FlvPacket> packets = encodeTone(encoder, rate, 1.0, 440, 0.5f);
        packets += encoder.flush();
        ASSERT_GT(packets.size(), 10);

        FlvAudioDecoder decoder;
        QVector<float> pcm;
        for (int i = 0; i < packets.size(); ++i) {
            ASSERT_EQ(quint8(packets[i].payload[0]), c.header);
            // One codec frame per payload, stamped by its first sample.
            EXPECT_NEAR(double(packets[i].timestampMs), i * c.frameMs, 1.0) << i;
            ASSERT_TRUE(decoder.decode(packets[i].payload, &pcm)) << i << decoder.error().toStdString();
        }
        const Analysis a = analyse(pcm);
        EXPECT_NEAR(a.seconds, 1.0, 0.06);
        // A sine of amplitude 0.5 has an rms of about 0.354; the bounds leave room for the codecs
        // to change the level.
        EXPECT_GT(a.rms, 0.15);
        EXPECT_LT(a.rms, 0.6);
        // Most of what comes out is the tone that went in: a sine's rms is its amplitude / sqrt 2.
        EXPECT_GT(a.toneAmplitude, 0.8 * std::sqrt(2.0) * a.rms);
        EXPECT_TRUE(a.channelsEqual);
    }
}

TEST(FlvAudioCodec, SpeexDecodingJoinedMidStreamSettlesOnTheTone)
{
    // A player that joins a live stream starts at whatever packet comes next. Its decoder has
    // none of the frames before, so the sound swells in; half a second later it is the tone at
    // the level of a player that had the stream from its start.
    FlvAudioEncoder encoder;
    FlvAudioEncoder::Settings s;
    s.framesPerPacket = 2; // the microphones' own setting
    ASSERT_TRUE(encoder.open(s));
    const QList<FlvPacket> packets = encodeTone(encoder, 44100, 2.5, 440, 0.5f);
    ASSERT_GT(packets.size(), 50);
    // Every call starts a new decoder, so nothing before packet first can influence the result.
    auto decodeFrom = [&](int first) {
        FlvAudioDecoder decoder;
        QVector<float> pcm;
        for (int i = first; i < packets.size(); ++i)
            EXPECT_TRUE(decoder.decode(packets[i].payload, &pcm)) << first << " " << i;
        return pcm;
    };
    constexpr double kPacketSeconds = 0.040;
    // Counts floats, not frames, because the samples are interleaved. A whole number of frames
    // keeps left and right in place after mid().
    const qsizetype halfSecond = FlvAudioDecoder::kOutputRate / 2 * FlvAudioDecoder::kOutputChannels;
    const Analysis fromStart = analyse(decodeFrom(0).mid(halfSecond));
    for (int first : {1, 2, 9}) {
        SCOPED_TRACE(first);
        const QVector<float> pcm = decodeFrom(first);
        // Joining at packet 9 loses 9 * 0.040 = 0.36 s, so about 2.14 s should come out.
        EXPECT_NEAR(pcm.size() / 2.0 / FlvAudioDecoder::kOutputRate, 2.5 - first * kPacketSeconds, 0.06);
        const Analysis a = analyse(pcm.mid(halfSecond));
        EXPECT_NEAR(a.rms, fromStart.rms, 0.1 * fromStart.rms);
        EXPECT_GT(a.toneAmplitude, 0.8 * std::sqrt(2.0) * a.rms);
    }
}

TEST(FlvAudioCodec, SpeexQualityChangesTheRateAndFramesShareAPayload)
{
    // Returns the mean payload size, header byte included, and stores in step the time between the
    // first two packets, or 0 if there are fewer than two.
    auto bytesPerPayload = [](int quality, int framesPerPacket, qint64* step) {
        FlvAudioEncoder encoder;
        FlvAudioEncoder::Settings s;
        s.encodeQuality = quality;
        s.framesPerPacket = framesPerPacket;
        EXPECT_TRUE(encoder.open(s));
        const QList<FlvPacket> packets = encodeTone(encoder, 44100, 1.0, 300, 0.3f);
        *step = packets.size() > 1 ? packets[1].timestampMs - packets[0].timestampMs : 0;
        qint64 bytes = 0;
        for (const FlvPacket& p : packets)
            bytes += p.payload.size();
        return packets.isEmpty() ? 0.0 : double(bytes) / packets.size();
    };
    qint64 step = 0;
    const double q6 = bytesPerPayload(6, 1, &step);
    EXPECT_EQ(step, 20);
    const double q10 = bytesPerPayload(10, 1, &step);
    EXPECT_GT(q10, q6);
    const double twoFrames = bytesPerPayload(6, 2, &step);
    EXPECT_EQ(step, 40);
    // One byte of each payload is the header, and only the rest doubles with a second frame. If
    // one frame made 53 bytes, two should make about 2 * 52 + 1 = 105.
    EXPECT_NEAR(twoFrames - 1, 2 * (q6 - 1), 2);
}

TEST(FlvAudioCodec, SilenceStaysQuietAndBadSamplesAreTamed)
{
    for (MicCodec codec : {MicCodec::Speex, MicCodec::Nellymoser}) {
        FlvAudioEncoder encoder;
        FlvAudioEncoder::Settings s;
        s.codec = codec;
        ASSERT_TRUE(encoder.open(s));
        QVector<float> bad(441, 0.0f);
        bad[10] = std::nanf("");
        bad[20] = 1e9f;
        bad[30] = -std::numeric_limits<float>::infinity();
        QList<FlvPacket> packets = encoder.encode(bad);
        // The bad block lasts 10 ms and falls within the 100 ms that analyse() skips. The rms
        // below therefore measures what lingers in the codecs during the silence that follows,
        // while the isfinite loop covers every sample.
        for (int i = 0; i < 100; ++i)
            packets += encoder.encode(QVector<float>(441, 0.0f));
        FlvAudioDecoder decoder;
        QVector<float> pcm;
        for (const FlvPacket& p : packets)
            ASSERT_TRUE(decoder.decode(p.payload, &pcm));
        for (float v : pcm)
            ASSERT_TRUE(std::isfinite(v));
        EXPECT_LT(analyse(pcm).rms, 0.02);
    }
}

TEST(FlvAudioCodec, DecoderRefusesMalformedPayloads)
{
    struct Case {
        const char* what;
        QByteArray payload;
    };
    const Case cases[] = {
        {"empty", {}},
        {"Speex header only", QByteArray(1, char(0xB2))},
        {"Nellymoser header only", QByteArray(1, char(0x6E))},
        {"linear PCM", QByteArray::fromHex("3e00010203")},
        {"G.711", QByteArray::fromHex("7200010203")},
        {"reserved format 9", QByteArray::fromHex("9200010203")},
        {"device-specific format", QByteArray::fromHex("f200010203")},
        {"AAC without packet type", QByteArray::fromHex("af")},
        {"AAC data before its sequence header", QByteArray::fromHex("af01de0400")},
        {"AAC short sequence header", QByteArray::fromHex("af0012")},
        {"AAC unknown packet type", QByteArray::fromHex("af071210")},
    };
    for (const Case& c : cases) {
        // A new decoder for each case keeps AAC state from one payload from affecting the next,
        // which matters for data sent before its sequence header.
        FlvAudioDecoder decoder;
        QVector<float> pcm;
        EXPECT_FALSE(decoder.decode(c.payload, &pcm)) << c.what;
        EXPECT_TRUE(pcm.isEmpty()) << c.what;
        EXPECT_FALSE(decoder.error().isEmpty()) << c.what;
    }
}

TEST(FlvAudioCodec, RandomBytesBehindEveryHeaderNeverCrash)
{
    // The fixed seed repeats the same payloads on every run, so a crash can be reproduced.
    QRandomGenerator random(11);
    // One decoder takes all the payloads, so each format also meets whatever state the previous
    // ones left.
    FlvAudioDecoder decoder;
    QVector<float> pcm;
    for (int i = 0; i < 3000; ++i) {
        QByteArray junk(1 + random.bounded(300), Qt::Uninitialized);
        for (char& b : junk)
            b = char(random.bounded(256));
        const quint8 formats[] = {0x22, 0x2f, 0x42, 0x52, 0x6e, 0x63, 0xb2, 0xe2, 0xaf};
        junk[0] = char(formats[i % 9]);
        // Index 8 is the AAC header, and the odd test picks every second such payload, starting
        // with i = 17.
        if (i % 9 == 8 && junk.size() > 1 && i % 2)
            junk[1] = 0; // now and then a random AAC configuration
        // Junk may be accepted or refused, so the result is ignored.
        decoder.decode(junk, &pcm);
        pcm.clear();
    }
    // Still decodes good input afterwards.
    FlvAudioEncoder encoder;
    ASSERT_TRUE(encoder.open({}));
    bool decoded = false;
    // decode() stands left of || so that it runs for every packet; the other way round, the first
    // success would skip the rest.
    for (const FlvPacket& p : encodeTone(encoder, 44100, 0.2, 440, 0.5f))
        decoded = decoder.decode(p.payload, &pcm) || decoded;
    EXPECT_TRUE(decoded);
    EXPECT_GT(pcm.size(), 0);
}
