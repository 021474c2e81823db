#!/usr/bin/env bash
# Turns one synthesised WAV into the Ogg Vorbis file the installed game plays:
#   tools/desktopsounds/encode.sh IN.wav OUT.ogg
# Needs oggenc (Debian's vorbis-tools). Output is byte-identical from run to run.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 IN.wav OUT.ogg" >&2
  exit 2
fi
in=$1
out=$2
command -v oggenc >/dev/null || { echo "desktopsounds: oggenc is missing (apt-get install vorbis-tools)" >&2; exit 1; }

# The length decides the settings: the one long piece is the music (see README.md).
u32() { od -An -t u4 -j "$2" -N 4 "$1" | tr -d ' '; }
[ "$(head -c 4 "$in")" = RIFF ] || { echo "desktopsounds: $in: not a RIFF/WAVE file" >&2; exit 1; }
byte_rate=$(u32 "$in" 28)
# sfxgen writes the plain 44-byte header.
data_bytes=$(( $(stat -c %s "$in") - 44 ))
[ "$byte_rate" -gt 0 ] || { echo "desktopsounds: $in: no byte rate in its header" >&2; exit 1; }
quality=2
[ $((data_bytes / byte_rate)) -gt 20 ] && quality=0

# A fixed stream serial number: oggenc otherwise picks a random one, and the package would
# differ from build to build.
oggenc --quiet --quality "$quality" --serial 1 --output "$out.part" "$in"
mv "$out.part" "$out"
