#include "SimSecureRandom.h"

namespace platform {

std::uint32_t SimSecureRandom::below(std::uint32_t bound)
{
    ++m_belowCalls;
    if (bound == 0)
        return 0;
    if (!m_below.isEmpty())
        return m_below.takeFirst() % bound;
    // Rejection sampling: the values above the last whole multiple of bound would bias the result.
    const std::uint32_t limit = std::uint32_t(-bound) % bound; // 2^32 mod bound
    for (;;) {
        const std::uint32_t r = std::uint32_t(m_engine());
        if (r >= limit)
            return r % bound;
    }
}

double SimSecureRandom::uniform01()
{
    ++m_uniformCalls;
    if (!m_uniform.isEmpty())
        return m_uniform.takeFirst();
    // 53 random bits make every double in [0, 1) on the grid reachable and 1 unreachable.
    const std::uint64_t hi = m_engine() >> 5; // 27 bits
    const std::uint64_t lo = m_engine() >> 6; // 26 bits
    return double((hi << 26) | lo) / 9007199254740992.0;
}

} // namespace platform
