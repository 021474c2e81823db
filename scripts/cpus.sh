#!/usr/bin/env bash
# Prints the CPUs this process may run on, one a line (taskset's ranges such as 0-3,8 spelled out).
set -euo pipefail
IFS=, read -ra ranges <<<"$(taskset -cp $$ | sed 's/.*: //')"
for r in "${ranges[@]}"; do
  if [[ $r == *-* ]]; then
    for ((c = ${r%-*}; c <= ${r#*-}; c++)); do echo "$c"; done
  else
    echo "$r"
  fi
done
