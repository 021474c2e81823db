#!/usr/bin/env bash
# Runs the fuzz targets of a build tree made with -DJM_FUZZ=ON: each first replays its seeds and
# everything it found before, then mutates them for SECONDS (default 5).
#   tests/fuzz/run.sh BUILD_DIR [SECONDS] [TARGET...]     targets: scene_loader script_reader prefs_reader
#                                                         picture_limits clip_length mo_file
#                                                         text_direction
# The targets run side by side, one a CPU. New inputs collect in BUILD_DIR/fuzz-corpus/TARGET, so
# a long run goes on where the last left off; a crash leaves its input in BUILD_DIR/fuzz-findings/
# and the status is non-zero.
# JM_FUZZ_ARGS adds libFuzzer options, e.g. JM_FUZZ_ARGS="-fork=8" to use eight cores.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd); shift
seconds=${1:-5}; [ $# -gt 0 ] && shift
targets=("$@"); [ ${#targets[@]} -gt 0 ] || targets=(scene_loader script_reader prefs_reader picture_limits clip_length mo_file text_direction)

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# One target: its seeds and finds, then the mutations; what it printed lands in its log.
fuzz_one() {
  local target=$1 exe="$build/tests/fuzz/fuzz_$1" seeds dict
  case $target in
    scene_loader) seeds=("$here/corpus/scene" "$root/content/scenes" "$root/tests/e2e/content/scenes")
                  dict=("-dict=$here/scene.dict") ;;
    script_reader) seeds=("$here/corpus/script"); dict=("-dict=$here/script.dict") ;;
    prefs_reader) seeds=("$here/corpus/prefs"); dict=() ;;
    picture_limits) seeds=("$here/corpus/picture" "$root/content/pictures")
                    dict=("-dict=$here/picture.dict") ;;
    # The build's own sounds, WAV and Ogg, cut to their first 32 KB (their headers and pages).
    clip_length) seeds=("$build/assets/sounds"); dict=("-max_len=32768") ;;
    # The build's own compiled catalogues, every language's.
    mo_file) seeds=("$build/assets/locale"); dict=() ;;
    # Every language's catalogue, right-to-left ones among them, as lines to order.
    text_direction) seeds=("$root/po"); dict=("-max_len=8192") ;;
  esac
  local found="$build/fuzz-corpus/$target"
  mkdir -p "$found" "$build/fuzz-findings"
  # Every input must take well under a second and little memory; more is a finding.
  local common=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024
                "-artifact_prefix=$build/fuzz-findings/$target-" "${dict[@]}")
  local log="$build/fuzz-findings/$target.log"
  # shellcheck disable=SC2086
  "$exe" "${common[@]}" -runs=0 "$found" "${seeds[@]}" >"$log" 2>&1 &&
    "$exe" "${common[@]}" -max_total_time="$seconds" -print_final_stats=1 ${JM_FUZZ_ARGS:-} \
      "$found" "${seeds[@]}" >>"$log" 2>&1
}

for target in "${targets[@]}"; do
  case $target in
    scene_loader | script_reader | prefs_reader | picture_limits | clip_length | mo_file | text_direction) ;;
    *) echo "unknown fuzz target '$target'" >&2; exit 2 ;;
  esac
  [ -x "$build/tests/fuzz/fuzz_$target" ] ||
    { echo "no $build/tests/fuzz/fuzz_$target: configure the build with -DJM_FUZZ=ON" >&2; exit 2; }
done

# The targets run side by side, as many at once as there are CPUs, each for SECONDS.
at_once=$(nproc)
status_dir=$(mktemp -d)
trap 'rm -rf "$status_dir"' EXIT
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$at_once" ]; then wait -n || true; running=$((running - 1)); fi
  (if fuzz_one "$target"; then echo 0; else echo 1; fi >"$status_dir/$target") &
  running=$((running + 1))
done
wait

failed=0
for target in "${targets[@]}"; do
  log="$build/fuzz-findings/$target.log"
  echo "-- $target: its corpus, then ${seconds}s of mutations"
  if [ "$(cat "$status_dir/$target")" != 0 ]; then
    grep -E "ERROR|SUMMARY|Test unit written" "$log" >&2 || tail -20 "$log" >&2
    echo "fuzz_$target found a fault (input and log in $build/fuzz-findings)" >&2
    failed=1
  else
    grep -E "^Done|number_of_executed_units|peak_rss" "$log" || true
  fi
done
exit $failed
