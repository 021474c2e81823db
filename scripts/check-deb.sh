#!/usr/bin/env bash
# Makes the Debian package from a build tree, installs it with apt-get, plays a robot round
# with the installed game far from the source and build trees, and removes the package again.
# scripts/check-deb.sh BUILD_DIR   (as root, or through sudo)
set -euo pipefail
build=$(cd "$1" && pwd)
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
work=$(mktemp -d)
installed=0
cleanup() {
  if [ $installed = 1 ]; then
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq juicemaker >/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "deb check: $*" >&2
  exit 1
}

(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
debs=("$work"/out/juicemaker_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no juicemaker_*.deb"
deb=${debs[0]}
depends=$(dpkg-deb -f "$deb" Depends)
echo "deb check: $(basename "$deb"), $(du -k "$deb" | cut -f1) KB, depends on: $depends"
[ -n "$depends" ] || fail "the package names no dependencies"
[[ $depends != *-dev* ]] || fail "the package depends on development packages"

# What a distribution asks of a package before it takes it: lintian, even at its most pedantic,
# finds nothing (what it must let pass is overridden in the package, each with its reason), and
# the launcher entry and the software centres' listing are valid.
command -v lintian >/dev/null || fail "lintian is missing (apt-get install lintian)"
status=0
lintian --pedantic --display-info --display-experimental \
  --fail-on error,warning,info,pedantic,experimental "$deb" >"$work/lintian.txt" 2>&1 || status=$?
# Shown overrides count as findings for --fail-on, so they are listed by a second run.
lintian --pedantic --display-info --show-overrides "$deb" 2>/dev/null | grep -E '^O: ' | sed 's/^/deb check: lintian: /' || true
grep -E '^[EWIPX]: ' "$work/lintian.txt" | sed 's/^/deb check: lintian: /' || true
[ "$status" -eq 0 ] || fail "lintian has findings or could not run (status $status): $(grep -vE '^[NO]:' "$work/lintian.txt" | tail -3)"
echo "deb check: lintian: no findings"
mkdir "$work/unpacked"
dpkg-deb -x "$deb" "$work/unpacked"
desktop-file-validate "$work/unpacked/usr/share/applications/juicemaker.desktop" ||
  fail "the launcher entry is not valid"
listing=$(find "$work/unpacked/usr/share/metainfo" -name '*.metainfo.xml')
[ -n "$listing" ] || fail "no software centre listing in share/metainfo"
appstreamcli validate --no-net --pedantic $listing >"$work/listing.txt" 2>&1 ||
  fail "the listing is not valid: $(cat "$work/listing.txt")"
! grep -qE '^[EWIP]: ' "$work/listing.txt" || fail "the listing has findings: $(cat "$work/listing.txt")"
version=$(dpkg-deb -f "$deb" Version)
grep -q "<release version=\"$version\"" $listing || fail "the listing names no release $version"
zcat "$work/unpacked/usr/share/man/man6/juicemaker.6.gz" | grep -q "juicemaker $version" ||
  fail "the manual page is not of version $version"

dpkg-query -W -f='${Status}' juicemaker 2>/dev/null | grep -q "install ok installed" &&
  fail "juicemaker is already installed here; remove it first"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
installed=1
exe=$(dpkg -L juicemaker | grep -E '^/usr/games/juicemaker$') || fail "no juicemaker in /usr/games"
[ "$("$exe" --version)" = "juicemaker $version" ] || fail "the game says it is $("$exe" --version)"

status=0
(cd "$work" && HOME=$work "$exe" --headless --autoplay --verbose --prefs "$work/prefs.json" \
  --trace "$work/round.jsonl" 2>"$work/round.err") || status=$?
[ "$status" -eq 0 ] || fail "the round ended with status $status: $(tail -5 "$work/round.err")"
grep -qx "debug: content from /usr/share/juicemaker" "$work/round.err" ||
  fail "the packaged game reads other folders: $(grep 'content from' "$work/round.err")"
tail -1 "$work/round.jsonl" | grep -q '"ev":"done"' || fail "the round did not finish"
echo "deb check: $exe played a round from /usr/share/juicemaker"
