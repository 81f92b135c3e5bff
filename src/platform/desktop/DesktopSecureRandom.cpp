#include "DesktopSecureRandom.h"
#include <QRandomGenerator>

namespace platform {

// bounded() rejects the values that would favour the low results, so there is no modulo bias.
std::uint32_t DesktopSecureRandom::below(std::uint32_t bound)
{
    return bound == 0 ? 0 : QRandomGenerator::system()->bounded(bound);
}

double DesktopSecureRandom::uniform01() { return QRandomGenerator::system()->generateDouble(); }

} // namespace platform
