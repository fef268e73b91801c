#!/usr/bin/env bash
# Fails when an include points up the project's layers:
#   engine/ includes nothing of game/ or app/; game/ includes nothing of app/;
#   and inside game/ each folder includes only itself and the folders before it in
#   core data host audio fx skins snake world camera modes ui boot.
# Usage: scripts/check_layers.sh [source root]   (default: the repository this script is in)
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

order="core data host audio fx skins snake world camera modes ui boot"

# One line per include: file, line number, included path.
includes() {
    local file
    local dirs=()
    for d in engine game; do [ -d "$d" ] && dirs+=("$d"); done
    find "${dirs[@]}" \( -name '*.h' -o -name '*.cpp' \) | sort | while read -r file; do
        grep -Hn -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$file" || true
    done | sed -E 's/^([^:]+):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1 \2 \3/'
}

includes | awk -v order="$order" '
    BEGIN { n = split(order, names, " "); for (i = 1; i <= n; i++) rank[names[i]] = i }
    {
        file = $1; line = $2; target = $3
        split(file, from, "/"); split(target, to, "/")
        bad = ""
        if (from[1] == "engine" && (to[1] == "game" || to[1] == "app")) bad = "the engine knows nothing of " to[1] "/"
        else if (from[1] == "game" && to[1] == "app") bad = "the game knows nothing of app/"
        else if (from[1] == "game" && to[1] == "game") {
            if (!(from[2] in rank)) bad = "game/" from[2] " is not in the folder order"
            else if (!(to[2] in rank)) bad = "game/" to[2] " is not in the folder order"
            else if (rank[to[2]] > rank[from[2]]) bad = "game/" from[2] " comes before game/" to[2]
        }
        if (bad != "") { printf "%s:%s: includes \"%s\": %s\n", file, line, target, bad; count++ }
    }
    END {
        if (count > 0) {
            printf "%d include(s) point up the layers (game folders in order: %s)\n", count, order
            exit 1
        }
    }'
