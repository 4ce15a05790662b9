#!/usr/bin/env bash
# The Debian package as a user gets it: builds the release tree, makes
# dist/quilla_<version>_amd64.deb with CPack, validates its desktop entry and
# AppStream metainfo, installs it into this machine with apt-get, searches for
# it by its keywords as a software centre does, starts `quilla` from PATH under
# Xvfb (with a home of its own) until its window shows, and removes the package
# again, also when a step fails.
set -euo pipefail
cd "$(dirname "$0")/.."

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

# Warnings are errors here as in every other build CI makes; the release
# preset itself leaves them warnings for those who build with another compiler.
cmake --preset release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build --preset release --parallel "$(nproc)"
rm -f dist/quilla_*.deb
(cd build && cpack -B "$PWD/../dist" >/dev/null)
deb="$(ls dist/quilla_*_amd64.deb)"
echo "built $deb ($(du -h "$deb" | cut -f1))"

desktop-file-validate resources/quilla.desktop
# appstreamcli's status is not 0 for an error or a warning, with --strict also
# for an info; --pedantic adds the pedantic hints to what it prints, and they
# never fail. The component's ID lies under the reserved TLD "example", which
# the validator does not know and says so as an info: a hint here. Without the
# network: a test fetches neither the homepage nor the screenshots it publishes.
appstreamcli validate --pedantic --strict --override=cid-maybe-not-rdns=pedantic --no-net \
  resources/example.orvanet.quilla.metainfo.xml
# Each screenshot the listing names is one of the pictures in docs/screenshots,
# which the homepage publishes under the same file names.
mapfile -t screenshots < <(sed -n 's|.*<image[^>]*>https://[^<]*/\([^</]*\)</image>.*|\1|p' \
  resources/example.orvanet.quilla.metainfo.xml)
[ ${#screenshots[@]} -gt 0 ] || { echo "the metainfo names no screenshot" >&2; exit 1; }
for screenshot in "${screenshots[@]}"; do
  [ -f "docs/screenshots/$screenshot" ] || { echo "not in docs/screenshots: the listing's $screenshot" >&2; exit 1; }
done

scratch="$(mktemp -d)"
installed=0
cleanup() {
  if [ "$installed" -eq 1 ]; then
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get remove -y -qq quilla >/dev/null
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT

DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "./$deb" >/dev/null
installed=1
for file in /usr/bin/quilla /usr/bin/quilla-batch /usr/share/applications/quilla.desktop \
  /usr/share/metainfo/example.orvanet.quilla.metainfo.xml /usr/share/icons/hicolor/48x48/apps/quilla.png \
  /usr/lib/quilla/zetra.htm /usr/share/quilla/quilla-postal-codes.txt; do
  [ -e "$file" ] || { echo "not installed: $file" >&2; exit 1; }
done

export HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/.local/share" XDG_CONFIG_HOME="$scratch/home/.config" \
  XDG_CACHE_HOME="$scratch/home/.cache" XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=xcb
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# A software centre finds the installed Quilla by each keyword of its desktop
# entry, in English and in Japanese (AppStream's search, from a fresh cache).
search_finds_quilla() {
  local found
  found="$(LC_ALL="$1" appstreamcli search --no-cache --cachepath "$scratch/appstream-cache" "$2")" || return 1
  [[ "$found" == *" example.orvanet.quilla "* ]]
}
for locale_keys in "C.UTF-8 Keywords" "ja_JP.UTF-8 Keywords\[ja\]"; do
  read -r locale key <<<"$locale_keys"
  mapfile -t keywords < <(sed -n "s/^$key=//p" /usr/share/applications/quilla.desktop | tr ';' '\n' | sed '/^$/d')
  [ ${#keywords[@]} -gt 0 ] || { echo "no $key in the desktop entry" >&2; exit 1; }
  for keyword in "${keywords[@]}"; do
    search_finds_quilla "$locale" "$keyword" || { echo "a search for $keyword ($locale) does not find Quilla" >&2; exit 1; }
  done
done
echo "a search finds the installed Quilla by each of its keywords"
# A first start: the main window and the question that offers the editor, both titled "Quilla".
xvfb-run -a -s "-noreset -screen 0 1280x1024x24" bash -c '
  set -euo pipefail
  PATH=/usr/bin:/bin quilla &
  program=$!
  for attempt in $(seq 1 100); do
    if xdotool search --onlyvisible --name "^Quilla\$" >/dev/null 2>&1; then
      kill "$program"
      wait "$program" 2>/dev/null || true
      echo "the installed quilla showed its window"
      exit 0
    fi
    kill -0 "$program" 2>/dev/null || { echo "the installed quilla ended without a window" >&2; exit 1; }
    sleep 0.1
  done
  kill "$program"
  echo "no window from the installed quilla within 10 s" >&2
  exit 1
'
# The data folder bears the install folder's name: the package's program lives in lib/quilla.
[ -d "$XDG_DATA_HOME/quilla" ] || { echo "no data folder $XDG_DATA_HOME/quilla" >&2; exit 1; }

# The command line from PATH, with no display: its help, in both languages.
help="$(env -u DISPLAY -u WAYLAND_DISPLAY PATH=/usr/bin:/bin quilla-batch --help)" ||
  { echo "quilla-batch --help failed" >&2; exit 1; }
[[ "$help" == *"使い方: quilla-batch"* && "$help" == *"Usage:  quilla-batch"* ]] ||
  { echo "quilla-batch --help does not show its usage: $help" >&2; exit 1; }
echo "the installed quilla-batch showed its help"
