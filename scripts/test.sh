#!/usr/bin/env bash
# Installs what is missing, builds, runs the fuzz target for a minute, then the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
# The parser under the fuzzer, for a bounded time; a crash or a sanitizer report fails the run.
bash scripts/fuzz.sh 60
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 600
