#!/usr/bin/env bash
# Builds everything and runs every test through ctest.
#   ./test.sh              the normal build (build/)
#   ./test.sh --sanitize   the same under AddressSanitizer and UBSan (build-asan/)
#   ./test.sh --fuzz       the libFuzzer target (build-fuzz/) for at most 60 s, seeded with the
#                          test and example files; crashing inputs land in build-fuzz/
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure_packages.sh

if [ "${1:-}" = "--fuzz" ]; then
  kt_ensure_packages clang-14 libclang-rt-14-dev
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz
  corpus=$(mktemp -d)
  trap 'rm -rf "$corpus"' EXIT
  find tests/data examples -type f -exec cp {} "$corpus/" \;
  build-fuzz/fuzz/load_file_fuzzer "$corpus" -max_total_time=60 -rss_limit_mb=4096 \
    -timeout=10 -artifact_prefix=build-fuzz/
  exit
fi

kt_ensure_packages
kt_ensure_locales

# The settings of each build live in CMakePresets.json.
preset=default
if [ "${1:-}" = "--sanitize" ]; then
  preset=asan
fi

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
