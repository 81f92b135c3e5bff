#include "TestHooks.h"
#include "CallList.h"

namespace {
// A function-local static: registrations run from other files' static initializers.
CallList& installs()
{
    static CallList list;
    return list;
}
} // namespace

bool registerHookInstall(std::function<void()> install) { return installs().add(std::move(install)); }

void installRegisteredHooks() { installs().runAll(); }
