#pragma once
// For tests on the desktop runtime: runs the real event loop until a condition holds.
#include <functional>

// Spins the event loop in short turns until `done` holds or `ms` have passed; whether it holds.
bool waitUntil(const std::function<bool()>& done, int ms = 5000);
