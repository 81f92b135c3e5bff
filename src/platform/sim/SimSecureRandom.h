#pragma once
#include "platform/ISecureRandom.h"
#include <QList>
#include <random>

namespace platform {

// A seeded generator, so runs repeat; values a test queues come out first.
class SimSecureRandom : public ISecureRandom {
public:
    explicit SimSecureRandom(std::uint32_t seed = 20240315u) : m_engine(seed) {}
    std::uint32_t below(std::uint32_t bound) override;
    double uniform01() override;

    // Starts the generator again from this seed.
    void reseed(std::uint32_t seed) { m_engine.seed(seed); }
    // The next below() calls return these (each taken modulo the bound asked for).
    void queueBelow(const QList<std::uint32_t>& values) { m_below += values; }
    // The next uniform01() calls return these.
    void queueUniform(const QList<double>& values) { m_uniform += values; }
    // Calls made so far.
    int belowCalls() const { return m_belowCalls; }
    int uniformCalls() const { return m_uniformCalls; }

private:
    std::mt19937 m_engine;
    QList<std::uint32_t> m_below;
    QList<double> m_uniform;
    int m_belowCalls = 0;
    int m_uniformCalls = 0;
};

} // namespace platform
