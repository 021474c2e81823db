#!/usr/bin/env bash
# Runs one command in a window on a private virtual X screen and reports its peak memory.
#
#   bench/desktop/measure.sh [--screen 1334x750x24] -- ./build/juicemaker [its arguments]
#
# Prints key=value lines (display, exit_status, wall_seconds, peak_rss_kib) after the command's
# own output. Sound goes to SDL's dummy driver unless SDL_AUDIODRIVER is already set, so a run
# costs the same on a machine with or without a sound card. The X server is always stopped.
set -euo pipefail

screen=1334x750x24
while [[ $# -gt 0 ]]; do
    case "$1" in
        --screen) screen="$2"; shift 2 ;;
        --) shift; break ;;
        *) break ;;
    esac
done
if [[ $# -eq 0 ]]; then
    echo "usage: $0 [--screen WxHxDEPTH] -- command [args...]" >&2
    exit 2
fi
for tool in Xvfb /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "measure.sh: $tool is not installed" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    if [[ -n "$xvfb_pid" ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# -displayfd lets the server pick a free display itself: no race with other runs.
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 2; }
    sleep 0.1
done
display=":$(tr -dc 0-9 <"$work/display")"
[[ "$display" != ":" ]] || { echo "measure.sh: Xvfb did not start" >&2; exit 2; }

status=0
DISPLAY="$display" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
    /usr/bin/time -v -o "$work/time" "$@" || status=$?

echo "display=$display"
echo "exit_status=$status"
awk -F': ' '
    /Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i];
                               printf "wall_seconds=%.2f\n", s }
    /Maximum resident set size/ { print "peak_rss_kib=" $2 }' "$work/time"
exit "$status"
