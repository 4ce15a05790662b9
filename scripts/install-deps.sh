#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quilla need.
# Packages that are already present are skipped, so a second run costs nothing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config clang-format shellcheck
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins
  libgl-dev libxkbcommon-dev libxcb1-dev
  libgmime-3.0-dev # mail files: MIME structure, transfer encodings, encoded words
  libgsf-1-dev # Outlook messages (.msg): OLE2 compound files; the tests write theirs with it
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils fonts-noto-cjk openbox
  clang libclang-rt-14-dev
  g++-mingw-w64-x86-64-posix googletest wine64 locales
  time desktop-file-utils appstream
  python3 # the batch benchmarks' Python peer (bench/python_peer.py)
  unicode-data # the carriers' pictographs (EmojiSources.txt), read when mail/ is built
  skkdic-extra # the postal code list (SKK-JISYO.zipcode), read when shipping/ is built
  imagemagick xclip librsvg2-bin
  dpkg-dev ninja-build ccache nsis zip unzip # the Debian package's dependencies; the Windows packages (scripts/package-windows.sh)
  meson autoconf automake libtool gtk-doc-tools libz-mingw-w64-dev # GMime, glib and libgsf for Windows (scripts/build-gmime-windows.sh, build-gsf-windows.sh)
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

# The Windows lane runs Wine in a Japanese locale, which gives it code page 932.
# Generated once; a machine that has it already is left as it is.
ensure_japanese_locale() {
  if ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf8'; then
    echo "Generating the ja_JP.UTF-8 locale"
    "${sudo_cmd[@]}" localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
  fi
}

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
ensure_japanese_locale
