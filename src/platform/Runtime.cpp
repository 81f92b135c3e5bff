/*
 * Holds the one process-wide runtime pointer behind rt() and both text() overloads; install must
 * come first, because rt() aborts the process when the pointer is null.
 */
#include "Runtime.h"
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {
Runtime* g_runtime = nullptr;
}

void install(Runtime* runtime) { g_runtime = runtime; }
bool installed() { return g_runtime != nullptr; }

Runtime& rt()
{
    if (!g_runtime) {
        std::fputs("tavrix: no platform runtime installed\n", stderr);
        std::abort();
    }
    return *g_runtime;
}

QString text(const QString& key) { return rt().strings().get(key); }

QString text(const char* key) { return rt().strings().get(QLatin1String(key)); }

} // namespace platform
