#!/usr/bin/env bash
# Measures an old and a new release build side by side and prints the performance table in
# markdown (min / median / max over the rounds), with the raw figures in a JSON file.
#
#   scripts/perf_table.sh OLD_BUILD NEW_BUILD [RUNS] [options]
#
# OLD_BUILD and NEW_BUILD are build folders (e.g. build/release) holding linkrun, linkrun_bench
# and assets. RUNS (default 5) rounds are made; in each, every measurement runs on OLD, then on
# NEW, so both see the same load. Options:
#   --rows draw,frame,start,rss,objects,gl   only these rows (default all)
#   --seed N             seed of the bot runs (default 1)
#   --bot-seconds S      game seconds of the bot run behind the frame rows (default 600)
#   --drawn-frames N     frames of the drawn bot run behind the draw and gl rows (default 900)
#   --no-drawn-run       the draw and gl rows from the bench alone
#   --out DIR            where the runs' data folders, reports and logs go (default /tmp/perf_table.*)
#   --json FILE          the raw figures (default DIR/perf_table.json)
#   --timeout S          seconds before a run is killed (default 900)
# The exit status is 1 when any run failed (the table marks which), 2 for bad arguments.
set -euo pipefail
exec python3 "$(dirname "$0")/perf_table.py" "$@"
