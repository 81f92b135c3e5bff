/*
 * Resamples block by block, carrying the read position and the last sample over to the next call.
 */
#include "MonoResampler.h"
#include <cmath>

namespace platform {

MonoResampler::MonoResampler(int fromRate, int toRate)
    : m_step(fromRate > 0 && toRate > 0 ? double(fromRate) / double(toRate) : 1.0)
{
}

QVector<float> MonoResampler::process(const QVector<float>& input)
{
    if (passThrough() || input.isEmpty())
        return input;
    const qsizetype n = input.size();
    QVector<float> out;
    out.reserve(qsizetype(double(n) / m_step) + 2);
    double pos = m_position;
    while (pos <= double(n - 1)) {
        const double whole = std::floor(pos);
        const qsizetype i = qsizetype(whole);
        const float frac = float(pos - whole);
        const float a = i < 0 ? m_last : input[i];
        const float b = i + 1 < n ? input[i + 1] : a;
        out << a + (b - a) * frac;
        pos += m_step;
    }
    // From 8000 to 16000 the step is 0.5: a block of 4 stops at 3.5 and leaves -0.5, so the next
    // block starts halfway between m_last and its first sample.
    m_position = pos - double(n);
    m_last = input[n - 1];
    return out;
}

} // namespace platform
