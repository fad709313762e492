#!/usr/bin/env bash
# Builds everything and runs every test through ctest.
#   ./test.sh              the normal build (build/)
#   ./test.sh --sanitize   the same under AddressSanitizer and UBSan (build-asan/)
#   ./test.sh --fuzz       the three libFuzzer targets (build-fuzz/) for at most 60 s in all:
#                          the text load seeded with the test and example files, the RDML load
#                          with fuzz/rdml_seeds, the curve view's correction and scene from
#                          nothing; crashing inputs land in build-fuzz/
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure_packages.sh

if [ "${1:-}" = "--fuzz" ]; then
  kt_ensure_packages clang-14 libclang-rt-14-dev
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz
  corpus=$(mktemp -d)
  rdml_corpus=$(mktemp -d)
  curve_corpus=$(mktemp -d)
  trap 'rm -rf "$corpus" "$rdml_corpus" "$curve_corpus"' EXIT
  find tests/data examples -type f -exec cp {} "$corpus/" \;
  cp fuzz/rdml_seeds/* "$rdml_corpus/"
  build-fuzz/fuzz/load_file_fuzzer "$corpus" -max_total_time=25 -rss_limit_mb=4096 \
    -timeout=10 -artifact_prefix=build-fuzz/
  build-fuzz/fuzz/rdml_fuzzer "$rdml_corpus" -max_total_time=25 -rss_limit_mb=4096 \
    -timeout=10 -artifact_prefix=build-fuzz/
  build-fuzz/fuzz/curve_fuzzer "$curve_corpus" -max_total_time=10 -rss_limit_mb=4096 \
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
