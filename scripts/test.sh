#!/usr/bin/env bash
# Builds and runs every test twice: an optimised build, then an AddressSanitizer + UBSan build;
# checks the C++ format; then builds the web page and runs its test in headless chromium (after
# the desktop tests, so that a browser problem never keeps them from running).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

for preset in release asan; do
  echo "=== $preset build"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  echo "=== $preset tests"
  ctest --preset "$preset" -j "$jobs"
done

echo "=== format"
./scripts/check_format.sh

echo "=== web page build and browser test"
./scripts/web.sh --no-serve --test
