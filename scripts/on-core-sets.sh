#!/usr/bin/env bash
# Runs a command once held to each number of the CPUs this process may use ("all" for every
# one of them); numbers larger than the machine are skipped. Threads that only misbehave when
# they truly run side by side, or only when they cannot, show up on machines of every size.
# scripts/on-core-sets.sh COUNTS COMMAND [ARGUMENTS...]; an argument {cores} becomes the number.
#   e.g. scripts/on-core-sets.sh 1,2,4,all ctest --test-dir build --parallel {cores}
# The runs go side by side, each on CPUs of its own, as many as fit at once (1, 2 and 4 need
# seven); what does not fit waits for the CPUs to come free. Each run's output is printed whole,
# in the order of COUNTS, and the status is the first failure's.
set -euo pipefail
IFS=, read -ra counts <<<"$1"
shift
mapfile -t cpus < <("$(dirname "$0")/cpus.sh")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sizes=()
for n in "${counts[@]}"; do
  [ "$n" = all ] && n=${#cpus[@]}
  [ "$n" -le ${#cpus[@]} ] && sizes+=("$n")
done

pids=()
next=0 # the first CPU no run holds yet
for i in "${!sizes[@]}"; do
  n=${sizes[i]}
  if ((next + n > ${#cpus[@]})); then
    for pid in "${pids[@]}"; do wait "$pid" || true; done
    pids=()
    next=0
  fi
  set=$(IFS=,; echo "${cpus[*]:next:n}")
  next=$((next + n))
  echo "-- on $n core(s): $set" >"$work/$i.out"
  args=("${@//\{cores\}/$n}")
  # The status is written whatever the run ends with: under set -e a bare failing command would
  # end the subshell before it could say how the run went.
  (
    run_status=0
    taskset -c "$set" "${args[@]}" >>"$work/$i.out" 2>&1 || run_status=$?
    echo "$run_status" >"$work/$i.status"
  ) &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || true; done

status=0
for i in "${!sizes[@]}"; do
  if [ "$(cat "$work/$i.status")" != 0 ]; then
    cat "$work/$i.out"
    [ $status != 0 ] || status=$(cat "$work/$i.status")
  else
    head -1 "$work/$i.out"
    grep -E 'tests passed|tests failed|Total Test time' "$work/$i.out" || tail -2 "$work/$i.out"
  fi
done
exit $status
