#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure_packages.sh
kt_ensure_packages

cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target kestrin-tolvane kestrin-tolvane-cli

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display to open the window on; for the analysis in a terminal use: build/src/cli/kestrin-tolvane-cli analyze FILE"
  exit 0
fi
exec build/src/ui/kestrin-tolvane
