#pragma once
// Brings mono blocks from the rate an input device gives to the rate the application works at,
// by linear interpolation, keeping its place between blocks so that the joins are seamless.
#include <QVector>

namespace platform {

class MonoResampler {
public:
    MonoResampler(int fromRate, int toRate);
    QVector<float> process(const QVector<float>& input);
    bool passThrough() const { return m_step == 1.0; }

private:
    double m_step;        // input samples per output sample
    double m_position = 0; // of the next output sample, in input samples from the block's start
    float m_last = 0;     // the previous block's last sample, at position -1
};

} // namespace platform
