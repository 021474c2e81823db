#!/usr/bin/env bash
# Runs a command once held to each number of the CPUs this process may use ("all" for every
# one of them); numbers larger than the machine are skipped. Threads that only misbehave when
# they truly run side by side, or only when they cannot, show up on machines of every size.
# scripts/on-core-sets.sh COUNTS COMMAND [ARGUMENTS...]; an argument {cores} becomes the number.
#   e.g. scripts/on-core-sets.sh 1,2,4,all ctest --test-dir build --parallel {cores}
set -euo pipefail
IFS=, read -ra counts <<<"$1"
shift
out=$(mktemp)
trap 'rm -f "$out"' EXIT
cpus=()
IFS=, read -ra ranges <<<"$(taskset -cp $$ | sed 's/.*: //')"
for r in "${ranges[@]}"; do
  if [[ $r == *-* ]]; then
    for ((c = ${r%-*}; c <= ${r#*-}; c++)); do cpus+=("$c"); done
  else
    cpus+=("$r")
  fi
done
for n in "${counts[@]}"; do
  [ "$n" = all ] && n=${#cpus[@]}
  [ "$n" -le ${#cpus[@]} ] || continue
  set=$(IFS=,; echo "${cpus[*]:0:n}")
  echo "-- on $n core(s): $set"
  args=("${@//\{cores\}/$n}")
  taskset -c "$set" "${args[@]}" >"$out" 2>&1 || { cat "$out"; exit 1; }
  grep -E 'tests passed|tests failed' "$out" || tail -2 "$out"
done
