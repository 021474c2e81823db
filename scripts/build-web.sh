#!/usr/bin/env bash
# Builds the browser version into a static site: scripts/build-web.sh [DIR] (default build-web),
# leaving every file a static host needs in DIR/site.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$here/build-web}
# Debian's emscripten runs its tools on the machine's Node with Debian's JS modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build "$dir" --parallel "${JM_JOBS:-$(nproc)}"
echo "site: $dir/site"
