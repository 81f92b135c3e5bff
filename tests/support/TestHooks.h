#pragma once
// The hooks that the libraries above fill at the application's start, for the layers a test
// executable links: each layer's test support registers its install from a static initializer,
//   static bool r = registerHookInstall([] { StationHooks::install(); });
// and the tests' main runs them before any test, as the application's main does.
#include <functional>

bool registerHookInstall(std::function<void()> install);
void installRegisteredHooks();
