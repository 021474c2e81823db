#!/usr/bin/env bash
# Turns the synthesised WAVs into the site's sounds and their index:
#   tools/websounds/encode.sh WAV_DIR OUT_DIR
# Needs node and lame (Debian's `lame`).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ $# -ne 2 ]; then
  echo "usage: $0 WAV_DIR OUT_DIR" >&2
  exit 2
fi
command -v lame >/dev/null || { echo "websounds: lame is missing (apt-get install lame)" >&2; exit 1; }
exec node "$here/encode.mjs" "$1" "$2"
