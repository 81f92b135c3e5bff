#pragma once
#include "platform/ISecureRandom.h"

namespace platform {

// The operating system's random source (QRandomGenerator::system()).
class DesktopSecureRandom : public ISecureRandom {
public:
    std::uint32_t below(std::uint32_t bound) override;
    double uniform01() override;
};

} // namespace platform
