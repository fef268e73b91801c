#!/usr/bin/env bash
# Fails when a tracked C++ file under engine, game, app, tests, bench or fuzz is not formatted with
# the repository's .clang-format. Names each file that differs; `clang-format -i FILE` mends it.
# Usage: scripts/check_format.sh   (CLANG_FORMAT=... picks another binary; clang-format 14 is the one)
set -euo pipefail
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format}
command -v "$format" >/dev/null || { echo "check_format: $format not found" >&2; exit 2; }

bad=0
while IFS= read -r -d '' file; do
    if ! "$format" --style=file --dry-run --Werror "$file" >/dev/null 2>&1; then
        echo "not formatted: $file"
        bad=$((bad + 1))
    fi
done < <(git ls-files -z -- 'engine/*.h' 'engine/*.cpp' 'game/*.h' 'game/*.cpp' 'app/*.h' 'app/*.cpp' \
                             'tests/*.h' 'tests/*.cpp' 'bench/*.h' 'bench/*.cpp' 'fuzz/*.h' 'fuzz/*.cpp')

if [ "$bad" -gt 0 ]; then
    echo "$bad file(s) differ from .clang-format"
    exit 1
fi
echo "every C++ file is formatted"
