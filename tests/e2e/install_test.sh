#!/usr/bin/env bash
# The installed game stands on its own: installed into a temporary prefix and then moved, it
# plays a whole robot round from its own files, draws the menu exactly as the build tree does,
# and does not fall back on the source or build tree when one of its files is missing.
# install_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "install test: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
mv "$work/prefix" "$work/moved"
root=$work/moved
data=$root/share/juicemaker

for f in games/juicemaker share/juicemaker/scenes/Splash.json \
  share/juicemaker/fonts/ComicNeueUnkerned-Bold.otf share/doc/juicemaker/copyright \
  share/doc/juicemaker/changelog.gz share/man/man6/juicemaker.6.gz \
  share/metainfo/org.juicemaker.kids.metainfo.xml share/applications/juicemaker.desktop \
  share/icons/hicolor/scalable/apps/juicemaker.svg; do
  [ -s "$root/$f" ] || fail "$f is not installed"
done
desktop-file-validate "$root/share/applications/juicemaker.desktop" || fail "the launcher entry is not valid"
grep -qx "Exec=$work/prefix/games/juicemaker" "$root/share/applications/juicemaker.desktop" ||
  fail "the launcher entry does not start the installed game: $(grep Exec= "$root/share/applications/juicemaker.desktop")"
appstreamcli validate --no-net --pedantic "$root/share/metainfo/org.juicemaker.kids.metainfo.xml" >"$work/listing.txt" 2>&1 ||
  fail "the software centres' listing is not valid: $(cat "$work/listing.txt")"
# Every font shipped has its own paragraph in the copyright file.
for font in "$data"/fonts/*.otf "$data"/fonts/*.ttf; do
  [ -e "$font" ] || continue
  grep -qx "Files: usr/share/juicemaker/fonts/$(basename "$font")" "$root/share/doc/juicemaker/copyright" ||
    fail "the copyright file does not cover $(basename "$font")"
done
made=$(find "$build/assets/sounds" -name '*.wav' | wc -l)
installed=$(find "$data/sounds" -name '*.ogg' | wc -l)
[ "$made" -gt 0 ] && [ "$installed" -eq "$made" ] || fail "$installed of $made sounds installed"
[ -z "$(find "$data/sounds" -name '*.wav')" ] || fail "the WAVs are installed beside their Ogg copies"

game=$root/games/juicemaker
status=0
(cd "$work" && "$game" --headless --autoplay --verbose --prefs "$work/prefs.json" \
  --trace "$work/round.jsonl" 2>"$work/round.err") || status=$?
[ "$status" -eq 0 ] || fail "the round ended with status $status: $(tail -5 "$work/round.err")"
grep -qx "debug: content from $data" "$work/round.err" ||
  fail "the installed game reads other folders: $(grep 'content from' "$work/round.err")"
! grep '"ev":"log".*not found' "$work/round.jsonl" || fail "the round misses files"
tail -1 "$work/round.jsonl" | grep -q '"ev":"done"' || fail "the round did not finish: $(tail -1 "$work/round.jsonl")"
# The Ogg sounds last exactly as long as the WAVs: every cue falls in the same frame.
(cd "$work" && "$build/juicemaker" --headless --autoplay --prefs "$work/prefs-built-round.json" \
  --trace "$work/round-built.jsonl" 2>/dev/null) || fail "the build tree's round failed"
cmp -s "$work/round-built.jsonl" "$work/round.jsonl" ||
  fail "the installed round differs from the build tree's: $(diff "$work/round-built.jsonl" "$work/round.jsonl" | head -4)"

# Same pixels from the installed files as from the build tree: no picture went missing.
for side in built installed; do
  exe=$build/juicemaker
  [ $side = installed ] && exe=$game
  status=0
  "$exe" --headless --scene MainMenu --max-seconds 0.5 --prefs "$work/prefs-$side.json" \
    --screenshot-dir "$work/$side" --trace "$work/menu-$side.jsonl" >/dev/null 2>&1 || status=$?
  [ "$status" -eq 3 ] || fail "the $side menu run ended with status $status"
  ! grep '"ev":"log".*not found' "$work/menu-$side.jsonl" || fail "the $side menu misses files"
done
cmp -s "$work/built/001-MainMenu.png" "$work/installed/001-MainMenu.png" ||
  fail "the installed game draws the menu differently from the build tree"

# With a scene file gone from the installed copy, the game says so rather than quietly
# reading the source tree's.
rm "$data/scenes/Splash.json"
status=0
out=$("$game" --headless --max-seconds 1 --prefs "$work/prefs.json" 2>&1) || status=$?
[ "$status" -eq 4 ] && [[ $out == *"Splash.json: cannot open the scene file"* ]] ||
  fail "without its splash scene the installed game ended with status $status: $out"
echo "install test: the installed game played a round from $root"
