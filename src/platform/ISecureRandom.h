#pragma once
#include <cstdint>

namespace platform {

// The system's secure random source (verification codes, generated passwords, device ids).
class ISecureRandom {
public:
    virtual ~ISecureRandom() = default;
    // Uniform in [0, bound), without modulo bias; 0 when bound is 0.
    virtual std::uint32_t below(std::uint32_t bound) = 0;
    // Uniform in [0, 1).
    virtual double uniform01() = 0;
};

} // namespace platform
