#pragma once
// What a viewer would judge of our decoded media: the test pattern's colour bars and the
// loudness of the sound.
#include "platform/rtmp/FlvTestPatternCamera.h"
#include <gtest/gtest.h>
#include <QImage>
#include <QVector>
#include <cmath>

namespace flvchecks {

inline double rms(const QVector<float>& pcm)
{
    double sum = 0;
    for (float v : pcm)
        sum += double(v) * v;
    return pcm.isEmpty() ? 0 : std::sqrt(sum / pcm.size());
}

// The middle of each colour bar, within the codec's error.
inline void expectBars(const QImage& picture)
{
    ASSERT_FALSE(picture.isNull());
    for (int bar = 0; bar < platform::FlvTestPatternCamera::kBars; ++bar) {
        const int x = (2 * bar + 1) * picture.width() / (2 * platform::FlvTestPatternCamera::kBars);
        const QColor got = picture.pixelColor(x, picture.height() / 3);
        const QColor want = platform::FlvTestPatternCamera::barColour(bar);
        EXPECT_NEAR(got.red(), want.red(), 48) << bar;
        EXPECT_NEAR(got.green(), want.green(), 48) << bar;
        EXPECT_NEAR(got.blue(), want.blue(), 48) << bar;
    }
}

} // namespace flvchecks
