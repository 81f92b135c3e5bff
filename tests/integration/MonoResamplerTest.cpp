#include "platform/desktop/MonoResampler.h"
#include <gtest/gtest.h>
#include <cmath>

using platform::MonoResampler;

namespace {

// A second of a slow ramp from a device at `from` Hz, in blocks of `block` samples.
QVector<float> resampleSecond(int from, int block, int to = 44100)
{
    MonoResampler resampler(from, to);
    QVector<float> out;
    for (int start = 0; start < from; start += block) {
        QVector<float> in;
        for (int i = start; i < std::min(from, start + block); ++i)
            in << float(i) / float(from);
        out += resampler.process(in);
    }
    return out;
}

TEST(MonoResampler, ASecondAtTheDeviceRateBecomesASecondAt44100AcrossBlockJoins)
{
    for (const int from : {48000, 32000, 96000, 22050}) {
        SCOPED_TRACE(from);
        const QVector<float> out = resampleSecond(from, 441);
        EXPECT_NEAR(out.size(), 44100, 2);
        // the ramp keeps its slope: output sample k lies at k/44100 s, seams included
        for (qsizetype k = 0; k < out.size(); ++k)
            ASSERT_NEAR(out[k], double(k) / 44100.0, 1e-5) << "sample " << k;
    }
}

TEST(MonoResampler, TheApplicationsOwnRateGoesThroughUnchanged)
{
    MonoResampler same(44100, 44100);
    const QVector<float> in{0.5f, -0.25f, 1.0f};
    EXPECT_EQ(same.process(in), in);
    EXPECT_TRUE(same.process({}).isEmpty());
}

} // namespace
