#!/usr/bin/env bash
# Builds and runs every test twice: an optimised build, then an AddressSanitizer + UBSan build;
# then builds the web page and runs its test in headless chromium (after the desktop tests, so
# that a browser problem never keeps them from running); last, checks the C++ format.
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

echo "=== web page build and browser test"
./scripts/web.sh --no-serve --test

echo "=== format"
./scripts/check_format.sh
