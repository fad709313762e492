#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure_packages.sh
kt_ensure_packages

cmake -S . -B build -G Ninja >/dev/null
cmake --build build
echo "Built. The analysis core and its tests are in build/; run ./test.sh to check them."
