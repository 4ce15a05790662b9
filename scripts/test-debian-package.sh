#!/usr/bin/env bash
# The Debian package as a user gets it: builds the release tree, makes
# dist/quilla_<version>_amd64.deb with CPack, validates its desktop entry and
# AppStream metainfo, installs it into this machine with apt-get, starts
# `quilla` from PATH under Xvfb (with a home of its own) until its window shows,
# and removes the package again, also when a step fails.
set -euo pipefail
cd "$(dirname "$0")/.."

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)"
rm -f dist/quilla_*.deb
(cd build && cpack -B "$PWD/../dist" >/dev/null)
deb="$(ls dist/quilla_*_amd64.deb)"
echo "built $deb ($(du -h "$deb" | cut -f1))"

desktop-file-validate resources/quilla.desktop
appstreamcli validate --no-net resources/example.orvanet.quilla.metainfo.xml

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
for file in /usr/bin/quilla /usr/share/applications/quilla.desktop \
  /usr/share/metainfo/example.orvanet.quilla.metainfo.xml /usr/share/icons/hicolor/48x48/apps/quilla.png \
  /usr/lib/quilla/zetra.htm; do
  [ -e "$file" ] || { echo "not installed: $file" >&2; exit 1; }
done

export HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/.local/share" XDG_CONFIG_HOME="$scratch/home/.config" \
  XDG_CACHE_HOME="$scratch/home/.cache" XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=xcb
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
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
