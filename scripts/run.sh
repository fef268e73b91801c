#!/usr/bin/env bash
# Builds the optimised game and starts it; extra arguments go to linkrun (e.g. --size 720x1280).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target linkrun
exec ./build/release/linkrun "$@"
