#pragma once
// Puts the application's static services back to their start values between tests. Each
// service's test support registers its own reset from a static initializer:
//   static bool r = registerStaticReset([] { GLOB::reset(); });
#include <functional>

bool registerStaticReset(std::function<void()> reset);
// Runs every registered reset, in the order registered.
void resetApplicationStatics();
