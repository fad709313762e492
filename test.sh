#!/usr/bin/env bash
# Builds everything and runs every test through ctest.
#   ./test.sh              the normal build (build/)
#   ./test.sh --sanitize   the same under AddressSanitizer and UBSan (build-asan/)
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure_packages.sh
kt_ensure_packages

build_dir=build
extra=()
if [ "${1:-}" = "--sanitize" ]; then
  build_dir=build-asan
  extra+=(-DKT_SANITIZE=ON -DKT_BUILD_BENCH=OFF)
fi

cmake -S . -B "$build_dir" -G Ninja -DKT_WERROR=ON "${extra[@]}" >/dev/null
cmake --build "$build_dir"
ctest --test-dir "$build_dir" --output-on-failure
