#include "TestHooks.h"
#include <vector>

namespace {
// A function-local static: registrations run from other files' static initializers.
std::vector<std::function<void()>>& installs()
{
    static std::vector<std::function<void()>> list;
    return list;
}
} // namespace

bool registerHookInstall(std::function<void()> install)
{
    if (install)
        installs().push_back(std::move(install));
    return true;
}

void installRegisteredHooks()
{
    for (const auto& install : installs())
        install();
}
