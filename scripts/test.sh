#!/usr/bin/env bash
# Installs what is missing, builds, runs the whole test suite, then the fuzz target for a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 600
# The parser under the fuzzer, for a bounded time; a crash or a sanitizer report fails the run.
cd ..
bash scripts/fuzz.sh 60
