#!/usr/bin/env bash
# Runs a command held to 1, 2 and 4 of the CPUs this process may use, then to all of them
# (sets larger than the machine are skipped): threads that only misbehave when they truly run
# side by side, or only when they cannot, show up on some machine of every size.
# scripts/on-core-sets.sh COMMAND [ARGUMENTS...]
set -euo pipefail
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
for n in 1 2 4 ${#cpus[@]}; do
  [ "$n" -le ${#cpus[@]} ] || continue
  set=$(IFS=,; echo "${cpus[*]:0:n}")
  echo "-- on $n core(s): $set"
  taskset -c "$set" "$@" >"$out" 2>&1 || { cat "$out"; exit 1; }
  grep -E 'tests passed|tests failed' "$out" || tail -2 "$out"
done
