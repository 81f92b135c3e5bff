#!/usr/bin/env bash
# Builds the RTMP and XML fuzz targets with clang (libFuzzer, address and undefined-behaviour sanitizers)
# in build-fuzz/ and runs them through CTest for a bounded time: scripts/fuzz.sh [seconds, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTAVRIX_FUZZ=ON -DTAVRIX_TESTS=OFF -DTAVRIX_BENCH=OFF \
  -DTAVRIX_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build build-fuzz --target rtmp_fuzz xml_fuzz
cd build-fuzz && ctest -L fuzz --output-on-failure
