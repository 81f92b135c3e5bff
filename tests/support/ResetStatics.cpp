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
    // By index: a reset may register another one (a service first touched during a reset).
    auto& list = resets();
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto reset = list[i];
        reset();
    }
}
