#!/usr/bin/env bash
# Long frames: the robot plays whole rounds in a real window under Xvfb, and every frame whose
# work (update and draw submission, without the wait for the display) passed one frame at
# 60 Hz is listed with its scene and frame number; then median, 99th percentile and longest
# frame per scene, the cold start to the main menu's first drawn frame, and peak memory.
#
#   bench/desktop/long_frames.sh [build dir] [rounds]    (defaults: build, 3)
#
# Needs Xvfb and GNU time (JM_WITH_BENCH_TOOLS=1 scripts/setup.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
rounds=${2:-3}
budget_ms=16.7
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Cold start, five times: straight onto the main menu, stop after the first frames.
starts=()
for i in 1 2 3 4 5; do
    "$here/bench/desktop/measure.sh" -- "$build/juicemaker" --scene MainMenu \
        --prefs "$work/start$i.json" --stats "$work/start$i.stats" --max-seconds 0.1 \
        >"$work/start$i.log" 2>&1 || true
    starts+=("$(grep -o '"first_frame_ms": [0-9.]*' "$work/start$i.stats" | cut -d' ' -f2)")
done

"$here/bench/desktop/measure.sh" -- "$build/juicemaker" --autoplay --rounds "$rounds" \
    --prefs "$work/round.json" --frame-log "$work/frames.tsv" --max-seconds $((rounds * 120)) \
    >"$work/round.log" 2>&1 || true

echo "cold start, first drawn frame of the main menu (ms): ${starts[*]}" \
    "(median $(printf '%s\n' "${starts[@]}" | sort -g | sed -n 3p))"
echo "peak memory, main menu start: $(grep peak_rss_kib "$work/start1.log" | cut -d= -f2) KiB"
echo "peak memory, $rounds rounds: $(grep peak_rss_kib "$work/round.log" | cut -d= -f2) KiB"
echo "robot: $(grep -c . "$work/frames.tsv" || true) lines of frames," \
    "exit status $(grep exit_status "$work/round.log" | cut -d= -f2)"

echo "frames of work over $budget_ms ms (frame, scene, frame in the scene, ms):"
awk -F'\t' -v budget="$budget_ms" 'NR > 1 && $4 > budget {
        printf "  %6d  %-15s %5d  %7.2f%s\n", $1, $2, $3, $4, ($1 == 1 ? "  (first frame of the process)" : "")
        n++ }
    END { if (!n) print "  none" }' "$work/frames.tsv"

echo "per scene (ms): frames, median, 99th percentile, longest"
# Percentiles as the game's own statistics take them: the value at round(p * (n - 1)).
tail -n +2 "$work/frames.tsv" | sort -t$'\t' -k2,2 -k4,4g |
    awk -F'\t' '
        function flush() {
            if (n) printf "  %-15s %6d  %7.3f  %7.3f  %7.2f\n", scene, n,
                v[int(0.5 * (n - 1) + 0.5)], v[int(0.99 * (n - 1) + 0.5)], v[n - 1]
        }
        $2 != scene { flush(); scene = $2; n = 0 }
        { v[n++] = $4 }
        END { flush() }'
