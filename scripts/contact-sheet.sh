#!/usr/bin/env bash
# Renders every screen at every size through the render tests, then puts all the renders on one
# sheet: build/test-output/contact-sheet.png (a row per screen and state, a column per size).
# An optional argument keeps only the screens whose name matches it (a regular expression).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
rm -rf build/test-output/screens
(cd build && QT_QPA_PLATFORM=offscreen ctest -j"$(nproc)" --timeout 600 -R 'Render|Screens' >/dev/null || true)
build/tests/screens_contact_sheet build/test-output/screens build/test-output/contact-sheet.png "${1:-.}"
