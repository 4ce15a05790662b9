#!/usr/bin/env bash
# Cross-builds the part of Qt that Quilla's windows need (qtbase: Core, Gui,
# Widgets, the Windows platform plugin and the Windows style) for 64-bit Windows
# with Debian's mingw-w64, from Debian's own qt6-base source of the same version
# as the installed host Qt, whose moc, rcc and uic the build uses.
#
# Qt is installed into a folder of the user's cache named after the Qt version
# and a hash of the configure options (with the compiler and the toolchain file):
#   ${XDG_CACHE_HOME:-$HOME/.cache}/quilla/qt-<version>-mingw-<hash>
# A run that finds that folder complete builds nothing. Either way the last line
# on standard output is the folder, everything else goes to standard error:
#   qt_prefix="$(scripts/build-qt-windows.sh)"
set -euo pipefail
cd "$(dirname "$0")/.."
project_dir="$PWD"

say() { echo "build-qt-windows: $*" >&2; }
# shellcheck source=scripts/cross-build-cache.sh
source scripts/cross-build-cache.sh
fail() {
  say "$*"
  exit 1
}

cross_prefix=x86_64-w64-mingw32
cross_cxx="$cross_prefix-g++-posix"
toolchain_file="$project_dir/cmake/toolchain-mingw-w64-x86_64.cmake"

# The build tools (dpkg-dev unpacks the source, ninja drives the build), the
# host Qt and the cross compiler: all in the project's list of packages.
scripts/install-deps.sh >&2

host_qt_package=qt6-base-dev
source_package="$(dpkg-query -W -f='${source:Package}' "$host_qt_package")"
source_version="$(dpkg-query -W -f='${source:Version}' "$host_qt_package")"
package_version="$(dpkg-query -W -f='${Version}' "$host_qt_package")"
qt_version="${source_version%%[+~-]*}" # 6.4.2+dfsg-10 -> 6.4.2

# The host Qt's CMake packages, among them Qt6HostInfo, which tells where Debian
# keeps moc, rcc and uic (lib/qt6/libexec rather than Qt's usual libexec).
host_cmake_dir="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake"
[ -f "$host_cmake_dir/Qt6HostInfo/Qt6HostInfoConfig.cmake" ] ||
  fail "no Qt6HostInfo in $host_cmake_dir: is $host_qt_package installed?"

# Only what Quilla uses. The Windows platform plugin and the Windows style come
# with Gui and Widgets. The third-party libraries are the ones bundled with Qt
# and pkg-config is off, so nothing of the Linux system's libraries gets in.
# Left on on purpose: Direct2D, without which the DirectWrite font database of
# Qt 6.4 does not link. Off on purpose: tablet events, whose Windows support
# needs wintab.h, which Debian's source leaves out (its licence forbids changes).
configure_options=(
  -release -shared
  -xplatform win32-g++
  -qt-host-path /usr
  -nomake examples -nomake tests
  -no-pkg-config
  -qt-zlib -qt-libpng -qt-harfbuzz -qt-pcre -qt-freetype -qt-doubleconversion
  -no-libjpeg -no-gif -no-ico -no-zstd
  -no-opengl -no-dbus
  -no-feature-sql -no-feature-network -no-feature-printsupport
  -no-feature-concurrent -no-feature-xml -no-feature-testlib
  -no-feature-tabletevent
  --
  "-DQT_HOST_PATH_CMAKE_DIR=$host_cmake_dir"
)

# The toolchain file counts by its content, not by the checkout it lies in.
options_hash="$(
  {
    printf '%s\n' "$source_package $source_version" "${configure_options[@]}"
    "$cross_cxx" --version | head -n 1
    cat "$toolchain_file"
  } | sha256sum | cut -c 1-12
)"
claim_cache_folder "qt-$qt_version-mingw-$options_hash" .build-options "Qt $qt_version for Windows"
started=$SECONDS

# The source of the version installed, from the same suite of the same archive,
# through an apt configuration of this run's own: the system's sources, lists
# and caches stay as they are.
read -r archive_uri suite_component _ < <(
  apt-cache madison "$host_qt_package" |
    awk -F ' [|] ' -v v="$package_version" '$2 == v { print $3; exit }'
) || fail "apt knows no archive that holds $host_qt_package $package_version"
suite="${suite_component%%/*}"
component="${suite_component#*/}"
echo "deb-src $archive_uri $suite $component" >"$work/apt/sources.list"
say "fetching the source of $source_package $source_version ($suite)"
apt-get "${private_apt[@]}" -qq update >&2
(cd "$work/src" && apt-get "${private_apt[@]}" -qq source --only-source "$source_package=$source_version") \
  >"$work/source.log" 2>&1 || {
  tail -n 20 "$work/source.log" >&2
  fail "could not fetch or unpack the source"
}
source_dir="$(find "$work/src" -mindepth 2 -maxdepth 2 -name configure -printf '%h\n' | head -n 1)"
[ -n "$source_dir" ] || fail "no unpacked source in $work/src"

# Debian's source leaves some bundled code out; these must still be there.
for bundled in zlib libpng harfbuzz-ng pcre2 double-conversion md4c blake2 freetype; do
  [ -d "$source_dir/src/3rdparty/$bundled" ] || fail "the source lacks src/3rdparty/$bundled"
done

configure_launcher=()
if command -v ccache >/dev/null; then
  configure_launcher=(-ccache)
  # The precompiled headers are cached only when ccache may overlook their
  # time stamps and the macros they define. Paths count relative to the work
  # folder, whose name changes with the options, so that a build with other
  # options may find the objects that those options leave alone.
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  export CCACHE_BASEDIR="$work"
fi

# Qt is built with a copy of the project's toolchain file kept in the prefix,
# which the installed qt.toolchain.cmake then loads by default (a project may
# name its own with QT_CHAINLOAD_TOOLCHAIN_FILE): the prefix works on its own.
mkdir -p "$prefix"
cp "$toolchain_file" "$prefix/"
prefix_toolchain="$prefix/$(basename "$toolchain_file")"

say "configuring (log: $work/configure.log)"
mkdir -p "$work/build"
(cd "$work/build" && "$source_dir/configure" -prefix "$prefix" "${configure_launcher[@]}" \
  "${configure_options[@]}" "-DCMAKE_TOOLCHAIN_FILE=$prefix_toolchain") \
  >"$work/configure.log" 2>&1 || {
  tail -n 40 "$work/configure.log" >&2
  fail "configure failed"
}

jobs="$(nproc)"
say "building with $jobs jobs (log: $work/build.log)"
cmake --build "$work/build" --parallel "$jobs" >"$work/build.log" 2>&1 || {
  tail -n 40 "$work/build.log" >&2
  fail "the build failed"
}
cmake --install "$work/build" >"$work/install.log" 2>&1 || {
  tail -n 40 "$work/install.log" >&2
  fail "the install failed"
}
for needed in bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll plugins/platforms/qwindows.dll \
  plugins/styles/qwindowsvistastyle.dll lib/cmake/Qt6/qt.toolchain.cmake; do
  [ -f "$prefix/$needed" ] || fail "the installed Qt lacks $needed"
done

printf '%s\n' "$source_package $source_version" "${configure_options[@]}" >"$complete_mark"
rm -rf "$work"
elapsed=$((SECONDS - started))
say "Qt $qt_version for Windows built in $((elapsed / 60)) min $((elapsed % 60)) s"
echo "$prefix"
