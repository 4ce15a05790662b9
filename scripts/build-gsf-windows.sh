#!/usr/bin/env bash
# Cross-builds libgsf, which reads Outlook's .msg files (OLE2 compound files),
# for 64-bit Windows with Debian's mingw-w64, from Debian's own source
# packages, together with libxml2, which it needs. Both are shared libraries
# (DLLs in bin/, import libraries and pkg-config files in lib/). libgsf builds
# on the glib, gobject and gio of scripts/build-gmime-windows.sh, whose prefix
# is the first argument (built or found by that script when none is given), so
# glib is not built twice; zlib is Debian's own mingw build, as for GMime.
#
# Everything is installed into a folder of the user's cache named after the
# libgsf version and a hash of the source versions, this script (the recipe),
# the compiler and the GMime prefix (whose name holds its own hash):
#   ${XDG_CACHE_HOME:-$HOME/.cache}/quilla/gsf-<version>-mingw-<hash>
# A run that finds that folder complete builds nothing. Either way the last line
# on standard output is the folder, everything else goes to standard error:
#   gsf_prefix="$(scripts/build-gsf-windows.sh "$gmime_prefix")"
# A consumer finds the libraries with
#   PKG_CONFIG_LIBDIR=$gsf_prefix/lib/pkgconfig:$gmime_prefix/lib/pkgconfig:/usr/x86_64-w64-mingw32/lib/pkgconfig
set -euo pipefail
cd "$(dirname "$0")/.."
project_dir="$PWD"
script="$project_dir/scripts/$(basename "$0")"

say() { echo "build-gsf-windows: $*" >&2; }
# shellcheck source=scripts/cross-build-cache.sh
source scripts/cross-build-cache.sh
fail() {
  say "$*"
  exit 1
}

gmime_prefix="${1:-$(bash scripts/build-gmime-windows.sh | tail -n 1)}"
[ -f "$gmime_prefix/lib/pkgconfig/gio-2.0.pc" ] || fail "$gmime_prefix holds no glib for Windows"
gmime_prefix="$(cd "$gmime_prefix" && pwd)"

host=x86_64-w64-mingw32
cross_cc="$host-gcc-posix"
mingw_root="/usr/$host"

# The build tools and the cross compiler: all in the project's list of packages.
scripts/install-deps.sh >&2

# libxml2 is built at the version the Linux libraries installed here are of,
# from the archive and suite that hold it. libgsf is not: the archive no longer
# holds the original tarball of Debian 12's libgsf (1.14.50), so the source of
# the next Debian release is built, which needs nothing newer than this glib.
libxml2_version="$(dpkg-query -W -f='${source:Version}' libxml2-dev)"
read -r archive_uri suite_component _ < <(
  apt-cache madison libxml2-dev |
    awk -F '|' -v v="$(dpkg-query -W -f='${Version}' libxml2-dev)" '{ gsub(/^ +| +$/, "", $2) } $2 == v { print $3; exit }'
) || fail "apt knows no archive that holds libxml2-dev $libxml2_version"
libgsf_version=1.14.53-1
libgsf_suite=trixie
zlib_version="$(dpkg-query -W -f='${Version}' libz-mingw-w64-dev)"

# This script is the recipe: its text counts, with the versions, the compiler
# and the glib it builds on.
options_hash="$(
  {
    echo "libxml2 $libxml2_version"
    echo "libgsf $libgsf_version"
    echo "libz-mingw-w64-dev $zlib_version"
    basename "$gmime_prefix"
    "$cross_cc" --version | head -n 1
    "$host-ld" --version | head -n 1
    cat "$script"
  } | sha256sum | cut -c 1-12
)"
claim_cache_folder "gsf-${libgsf_version%%-*}-mingw-$options_hash" .build-versions "libgsf ${libgsf_version%%-*} for Windows"
started=$SECONDS
mkdir -p "$work/build" "$work/logs" "$prefix/bin" "$prefix/lib/pkgconfig" "$prefix/include"

# Runs step $1 (the rest is its command) with its output in logs/$1.log; on a
# failure, the end of that log and the step's name. As in
# build-gmime-windows.sh, the step runs in a subshell with errexit on.
step() {
  local name="$1" status step_started=$SECONDS
  shift
  say "$name (log: $work/logs/$name.log)"
  set +e
  (
    set -e
    "$@"
  ) >"$work/logs/$name.log" 2>&1
  status=$?
  set -e
  if ((status != 0)); then
    tail -n 40 "$work/logs/$name.log" >&2
    fail "$name failed"
  fi
  say "$name took $((SECONDS - step_started)) s"
}

# The two sources, through an apt configuration of this run's own: the
# system's sources, lists and caches stay as they are.
{
  echo "deb-src $archive_uri ${suite_component%%/*} ${suite_component#*/}"
  echo "deb-src $archive_uri $libgsf_suite main"
} | sort -u >"$work/apt/sources.list"
step apt-update apt-get "${private_apt[@]}" -qq update

# Fetches and unpacks source $1 at version $2 into src/$1 and prints its folder.
fetch_source() {
  mkdir -p "$work/src/$1"
  (cd "$work/src/$1" && apt-get "${private_apt[@]}" -qq source --only-source "$1=$2") \
    >"$work/logs/source-$1.log" 2>&1 || {
    tail -n 20 "$work/logs/source-$1.log" >&2
    fail "could not fetch or unpack the source of $1 $2"
  }
  find "$work/src/$1" -mindepth 1 -maxdepth 1 -type d -print -quit
}
say "fetching the source of libxml2 $libxml2_version"
xml2_src="$(fetch_source libxml2 "$libxml2_version")"
say "fetching the source of libgsf $libgsf_version"
gsf_src="$(fetch_source libgsf "$libgsf_version")"

# Debian's patches change configure.ac and Makefile.am files but not the
# configure and Makefile.in generated from them that the tarballs carry (the
# changes concern tests, the documentation's installation and pkg-config's
# detection). Those are kept, and marked as newer, so that make does not
# regenerate them with this machine's autotools (of other versions).
for source in "$xml2_src" "$gsf_src"; do
  find "$source" \( -name configure -o -name Makefile.in -o -name aclocal.m4 -o -name config.h.in \
    -o -name gsf-config.h.in \) -exec touch {} +
done

build_triplet="$(dpkg-architecture -qDEB_BUILD_GNU_TYPE)"
jobs="$(nproc)"
cc="$cross_cc"
if command -v ccache >/dev/null; then
  cc="ccache $cross_cc"
  # Paths count relative to the work folder, whose name changes with the hash.
  export CCACHE_BASEDIR="$work"
fi
# The libraries built here, the GMime prefix's glib and Debian's zlib, never
# the Linux system's.
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$gmime_prefix/lib/pkgconfig:$mingw_root/lib/pkgconfig"
export PKG_CONFIG_PATH=""
unset PKG_CONFIG_SYSROOT_DIR
autotools_env=(
  "CC=$cc"
  "CFLAGS=-O2"
  "CPPFLAGS=-I$prefix/include -I$gmime_prefix/include"
  "LDFLAGS=-L$prefix/lib -L$gmime_prefix/lib"
)
autotools_options=(--host="$host" --build="$build_triplet" --prefix="$prefix" --enable-shared --disable-static)

# ---- libxml2 -----------------------------------------------------------------
# The library alone (no xmllint, tests or documentation), without what libgsf
# does not use: no Python, ICU, lzma, zlib, iconv (UTF-8, UTF-16 and Latin-1
# are built in), network access, readline or loadable modules.
build_xml2() {
  mkdir -p "$work/build/libxml2"
  cd "$work/build/libxml2"
  env "${autotools_env[@]}" "$xml2_src/configure" "${autotools_options[@]}" \
    --without-python --without-icu --without-lzma --without-zlib --without-iconv \
    --without-http --without-ftp --without-readline --without-history --without-modules
  make -j "$jobs" libxml2.la
  make install-libLTLIBRARIES install-pkgconfigDATA
  make -C include install
}
step libxml2 build_xml2

# ---- libgsf ------------------------------------------------------------------
# The library alone: no tools, thumbnailer, tests, Python, documentation or
# translations; without gdk-pixbuf, bz2 and introspection.
build_gsf() {
  mkdir -p "$work/build/libgsf"
  cd "$work/build/libgsf"
  env "${autotools_env[@]}" "$gsf_src/configure" "${autotools_options[@]}" \
    --disable-nls --disable-introspection --disable-gtk-doc --disable-gtk-doc-html \
    --without-gdk-pixbuf --without-bz2
  make -j "$jobs" -C gsf
  make -C gsf install
  # libgsf-1.pc alone: libgsf-win32-1.pc names a library not built here.
  make install-pkgconfigDATA pkgconfig_DATA=libgsf-1.pc
}
step libgsf build_gsf

for needed in bin/libxml2-2.dll lib/pkgconfig/libxml-2.0.pc lib/pkgconfig/libgsf-1.pc; do
  [ -f "$prefix/$needed" ] || fail "the prefix lacks $needed"
done
compgen -G "$prefix/bin/libgsf-1-*.dll" >/dev/null || fail "the prefix lacks libgsf's DLL"

{
  echo "libxml2 $libxml2_version"
  echo "libgsf $libgsf_version"
  echo "libz-mingw-w64-dev $zlib_version"
  echo "on $gmime_prefix"
} >"$complete_mark"
rm -rf "$work"
elapsed=$((SECONDS - started))
say "libgsf ${libgsf_version%%-*} for Windows built in $((elapsed / 60)) min $((elapsed % 60)) s"
echo "$prefix"
