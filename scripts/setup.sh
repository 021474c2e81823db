#!/usr/bin/env bash
# Installs the Debian packages the project needs, if any are missing. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang clang-format libclang-rt-14-dev
  nlohmann-json3-dev googletest libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libfribidi-dev
  fonts-comic-neue fonts-dejavu-core python3-fonttools xdg-utils
  vorbis-tools
  fonts-noto-core fonts-noto-cjk fonts-sil-andika python3-icu
)
# The browser build and its tests: emscripten builds the site, esbuild bundles the page's
# modules into its scripts, node runs emscripten's tools and the sound encoder (lame); the
# browser tests run in chromium, firefox-esr and WebKitGTK (its WebDriver, in an Xvfb display;
# its browser's language is a C library locale the tests compile from the definitions in
# "locales").
if [ "${JM_WITH_WEB:-1}" = 1 ]; then packages+=(emscripten esbuild lame chromium firefox-esr webkit2gtk-driver xvfb locales); fi
# The languages: gettext extracts and compiles the catalogues, ICU spells out the gate's numbers.
packages+=(gettext libicu-dev)
# The manual page, and checking the installed launcher entry, the software centres' listing
# and the Debian package.
packages+=(help2man desktop-file-utils appstream lintian)
# The benchmarks' tools (the desktop's under Xvfb, the music's encodings compared with sox), and
# what renders the home-screen icons again when the art changes (pngquant, zopflipng).
if [ "${JM_WITH_BENCH_TOOLS:-0}" = 1 ]; then packages+=(xvfb time sox pngquant zopfli); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ "${JM_WITH_WEB:-1}" = 1 ] && ! command -v node >/dev/null; then
  # Node and npm come with the machine image; Debian's npm package would clash with them.
  echo "setup: node (>= 20) and npm are needed for the browser build and its tests" >&2
  exit 1
fi
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
elif command -v sudo >/dev/null; then
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "setup: please install these Debian packages: ${missing[*]}" >&2
  exit 1
fi
