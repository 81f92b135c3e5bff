#!/usr/bin/env bash
# Installs what is missing, builds, and starts the application. Without a display it runs
# offscreen and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: running offscreen. For a window, run under a desktop session or: xvfb-run -a build/tavrix" >&2
  export QT_QPA_PLATFORM=offscreen
fi
exec build/tavrix "$@"
