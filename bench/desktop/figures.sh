#!/usr/bin/env bash
# The desktop figures: cold start to the first drawn frame of the main menu, frame work
# (update + draw submission) per scene while the robot plays a whole round in a real window
# under Xvfb, and peak memory.
#
#   bench/desktop/figures.sh [build dir]    (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Cold start: straight onto the main menu, stop after the first frames.
"$here/bench/desktop/measure.sh" -- "$build/juicemaker" --scene MainMenu --prefs "$work/p1.json" \
    --stats "$work/start.json" --max-seconds 0.1 >"$work/start.log" 2>&1 || true
# A whole round played by the robot, in real time.
"$here/bench/desktop/measure.sh" -- "$build/juicemaker" --autoplay --prefs "$work/p2.json" \
    --stats "$work/round.json" --max-seconds 300 >"$work/round.log" 2>&1 || true

echo "first frame of the main menu: $(grep -o '"first_frame_ms": [0-9.]*' "$work/start.json" | cut -d' ' -f2) ms"
echo "peak memory, main menu start: $(grep peak_rss_kib "$work/start.log" | cut -d= -f2) KiB"
echo "peak memory, whole round: $(grep peak_rss_kib "$work/round.log" | cut -d= -f2) KiB"
echo "frame work per scene (ms):"
cat "$work/round.json"
