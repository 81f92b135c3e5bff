#include "ResetStatics.h"
#include <vector>

namespace {
// A function-local static: registrations run from other files' static initializers, whose order
// against this file's is unspecified.
std::vector<std::function<void()>>& resets()
{
    static std::vector<std::function<void()>> list;
    return list;
}
} // namespace

bool registerStaticReset(std::function<void()> reset)
{
    if (reset)
        resets().push_back(std::move(reset));
    return true;
}

void resetApplicationStatics()
{
    for (auto& reset : resets())
        reset();
}
