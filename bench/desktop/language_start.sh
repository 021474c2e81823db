#!/usr/bin/env bash
# The start in each language: a headless run that draws (the offscreen SDL canvas, so the
# language's font is opened and its texts laid out; a headless run draws only for its
# screenshots) straight onto the main menu's privacy question, stopped after its first frames;
# the first drawn frame (--stats) and the whole run's wall-clock time, median of N rounds.
#
#   bench/desktop/language_start.sh [build dir] [runs] [codes...]   (default: build 5 en ja)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
runs=${2:-5}
shift $(($# > 2 ? 2 : $#))
codes=("$@")
[ ${#codes[@]} -gt 0 ] || codes=(en ja)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

# The languages take turns within each round (in turn forwards, then backwards), so a busy
# machine slows each of them alike rather than whichever happened to run last.
for code in "${codes[@]}"; do : >"$work/first-$code" && : >"$work/wall-$code"; done
for round in $(seq "$runs"); do
    order=("${codes[@]}")
    if ((round % 2 == 0)); then
        order=()
        for ((i = ${#codes[@]} - 1; i >= 0; i--)); do order+=("${codes[i]}"); done
    fi
    for code in "${order[@]}"; do
        rm -f "$work/prefs.json" "$work/stats.json"
        start=$(date +%s%N)
        "$build/juicemaker" --headless --backend offscreen --lang "$code" --scene MainMenu \
            --prefs "$work/prefs.json" --stats "$work/stats.json" --max-seconds 0.1 \
            --screenshot-dir "$work/shots" \
            >/dev/null 2>&1 || true
        end=$(date +%s%N)
        grep -o '"first_frame_ms": [0-9.]*' "$work/stats.json" | cut -d' ' -f2 >>"$work/first-$code"
        echo $(((end - start) / 1000000)) >>"$work/wall-$code"
    done
done
for code in "${codes[@]}"; do
    printf '%-8s first frame %7s ms   whole run %5s ms   (median of %s)\n' "$code" \
        "$(median <"$work/first-$code")" "$(median <"$work/wall-$code")" "$runs"
done
