#include "ResetStatics.h"
#include "CallList.h"

namespace {
// A function-local static: registrations run from other files' static initializers, whose order
// against this file's is unspecified.
CallList& resets()
{
    static CallList list;
    return list;
}
} // namespace

bool registerStaticReset(std::function<void()> reset) { return resets().add(std::move(reset)); }

void resetApplicationStatics() { resets().runAll(); }
