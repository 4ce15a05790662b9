#!/usr/bin/env bash
# Cross-builds GMime 3 for 64-bit Windows with Debian's mingw-w64, from Debian's
# own source packages of the versions installed here, together with what it
# needs on Windows: glib (glib, gobject, gio, gmodule, gthread), libffi, pcre2,
# gettext's libintl and an iconv. All are shared libraries (DLLs in bin/,
# import libraries and pkg-config files in lib/). zlib is Debian's own mingw
# build (libz-mingw-w64-dev), whose DLL lies in /usr/x86_64-w64-mingw32/lib.
#
# Everything is installed into a folder of the user's cache named after the
# GMime version and a hash of the source versions, this script (the recipe)
# and the compiler:
#   ${XDG_CACHE_HOME:-$HOME/.cache}/quilla/gmime-<version>-mingw-<hash>
# A run that finds that folder complete builds nothing. Either way the last line
# on standard output is the folder, everything else goes to standard error:
#   gmime_prefix="$(scripts/build-gmime-windows.sh)"
# A consumer finds the libraries with
#   PKG_CONFIG_LIBDIR=$gmime_prefix/lib/pkgconfig:/usr/x86_64-w64-mingw32/lib/pkgconfig
set -euo pipefail
cd "$(dirname "$0")/.."
project_dir="$PWD"
script="$project_dir/scripts/$(basename "$0")"

say() { echo "build-gmime-windows: $*" >&2; }
# shellcheck source=scripts/cross-build-cache.sh
source scripts/cross-build-cache.sh
fail() {
  say "$*"
  exit 1
}

host=x86_64-w64-mingw32
cross_cc="$host-gcc-posix"
mingw_root="/usr/$host"

# The build tools (dpkg-dev unpacks the sources; meson and ninja build glib;
# autoconf, automake, libtool and gtk-doc-tools regenerate GMime's configure),
# the cross compiler, Debian's zlib for mingw and the host GMime: all in the
# project's list of packages.
scripts/install-deps.sh >&2

# Each source package, and the binary package whose installed version names the
# source version to build: the Linux libraries Quilla is built with, and for
# gettext its base utilities.
sources=(
  "gmime libgmime-3.0-dev"
  "glib2.0 libglib2.0-dev"
  "libffi libffi-dev"
  "pcre2 libpcre2-dev"
  "gettext gettext-base"
)
declare -A version_of archive_of
for entry in "${sources[@]}"; do
  read -r source_package binary_package <<<"$entry"
  if dpkg-query -W -f='${Status}' "$binary_package" 2>/dev/null | grep -q 'install ok installed'; then
    binary_version="$(dpkg-query -W -f='${Version}' "$binary_package")"
    source_version="$(dpkg-query -W -f='${source:Version}' "$binary_package")"
  else
    # Not installed here: the version apt would install.
    binary_version="$(apt-cache policy "$binary_package" | sed -n 's/^ *Candidate: //p')"
    source_version="$(apt-cache show "$binary_package=$binary_version" |
      sed -n 's/^Source: [^ ]* (\(.*\))$/\1/p' | head -n 1)"
    source_version="${source_version:-$binary_version}"
  fi
  if [ -z "$binary_version" ] || [ "$binary_version" = "(none)" ]; then
    fail "apt knows no version of $binary_package"
  fi
  # The archive and suite that hold that version, for the source's deb-src line
  # (madison pads its columns).
  read -r archive_uri suite_component _ < <(
    apt-cache madison "$binary_package" |
      awk -F '|' -v v="$binary_version" '{ gsub(/^ +| +$/, "", $2) } $2 == v { print $3; exit }'
  ) || fail "apt knows no archive that holds $binary_package $binary_version"
  version_of[$source_package]="$source_version"
  archive_of[$source_package]="$archive_uri ${suite_component%%/*} ${suite_component#*/}"
done
gmime_version="${version_of[gmime]%%[+~-]*}" # 3.2.13+dfsg-2 -> 3.2.13
zlib_version="$(dpkg-query -W -f='${Version}' libz-mingw-w64-dev)"

# This script is the recipe: its text counts, with the versions and the compiler.
options_hash="$(
  {
    for entry in "${sources[@]}"; do
      read -r source_package _ <<<"$entry"
      echo "$source_package ${version_of[$source_package]}"
    done
    echo "libz-mingw-w64-dev $zlib_version"
    "$cross_cc" --version | head -n 1
    "$host-ld" --version | head -n 1
    cat "$script"
  } | sha256sum | cut -c 1-12
)"
claim_cache_folder "gmime-$gmime_version-mingw-$options_hash" .build-versions "GMime $gmime_version for Windows"
started=$SECONDS
mkdir -p "$work/build" "$work/logs" "$prefix/bin" "$prefix/lib/pkgconfig" "$prefix/include"

# Runs step $1 (the rest is its command) with its output in logs/$1.log; on a
# failure, the end of that log and the step's name.
# The step runs in a subshell of its own with errexit on: inside an "||" list
# bash would ignore the failures of the step's own commands.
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

# The sources of the versions installed, from the same suites of the same
# archives, through an apt configuration of this run's own: the system's
# sources, lists and caches stay as they are.
for source_package in "${!archive_of[@]}"; do
  echo "deb-src ${archive_of[$source_package]}"
done | sort -u >"$work/apt/sources.list"
step apt-update apt-get "${private_apt[@]}" -qq update

# Fetches and unpacks source $1 at version $2 into src/$1. A security update's
# source is sometimes missing from the mirror while its binaries are there:
# then the newest other revision of the same upstream version is taken, and
# said so; the completion mark records the versions built.
declare -A built_version_of
fetch_source() {
  local source_package="$1" wanted="$2" candidate
  local candidates=("$wanted")
  while read -r candidate; do
    if [ "$candidate" != "$wanted" ] && [ "${candidate%-*}" = "${wanted%-*}" ]; then
      candidates+=("$candidate")
    fi
  done < <(apt-cache "${private_apt[@]}" showsrc "$source_package" | sed -n 's/^Version: //p' |
    sort -u | sort -r -V)
  mkdir -p "$work/src/$source_package"
  for candidate in "${candidates[@]}"; do
    if (cd "$work/src/$source_package" &&
      apt-get "${private_apt[@]}" -qq source --only-source "$source_package=$candidate") \
      >>"$work/logs/source-$source_package.log" 2>&1; then
      [ "$candidate" = "$wanted" ] ||
        say "the source of $source_package $wanted cannot be fetched: built from $candidate instead"
      built_version_of[$source_package]="$candidate"
      return 0
    fi
    rm -rf "${work:?}/src/$source_package"/*
  done
  tail -n 20 "$work/logs/source-$source_package.log" >&2
  fail "could not fetch or unpack the source of $source_package $wanted"
}
source_dir() {
  find "$work/src/$1" -mindepth 1 -maxdepth 1 -type d -print -quit
}
for entry in "${sources[@]}"; do
  read -r source_package _ <<<"$entry"
  say "fetching the source of $source_package ${version_of[$source_package]}"
  fetch_source "$source_package" "${version_of[$source_package]}"
done
gmime_src="$(source_dir gmime)"
glib_src="$(source_dir glib2.0)"
ffi_src="$(source_dir libffi)"
pcre2_src="$(source_dir pcre2)"
gettext_src="$(source_dir gettext)"

build_triplet="$(dpkg-architecture -qDEB_BUILD_GNU_TYPE)"
jobs="$(nproc)"
cc="$cross_cc"
if command -v ccache >/dev/null; then
  cc="ccache $cross_cc"
  # Paths count relative to the work folder, whose name changes with the hash,
  # so that a build of a changed recipe finds the objects it leaves alone.
  export CCACHE_BASEDIR="$work"
fi
# The libraries built so far and Debian's zlib, never the Linux system's.
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$mingw_root/lib/pkgconfig"
export PKG_CONFIG_PATH=""
unset PKG_CONFIG_SYSROOT_DIR
autotools_env=(
  "CC=$cc"
  "CFLAGS=-O2"
  "CPPFLAGS=-I$prefix/include"
  "LDFLAGS=-L$prefix/lib"
)
autotools_options=(--host="$host" --build="$build_triplet" --prefix="$prefix" --enable-shared --disable-static)

# ---- iconv -------------------------------------------------------------------
# Windows has no iconv, and Debian has no mingw build of one nor the source of
# GNU libiconv or of win-iconv. glib carries win_iconv, an iconv over
# Windows' own code pages, and uses it inside gconvert.c; GMime and libintl call
# iconv_open() themselves, so the same file is built once more as iconv.dll,
# with the three functions' declarations as its header.
build_iconv() {
  cat >"$prefix/include/iconv.h" <<'EOF'
/* iconv.dll: glib's win_iconv.c, conversions through Windows' code pages. */
#ifndef ICONV_H
#define ICONV_H
#include <stddef.h>
#ifdef __cplusplus
extern "C" {
#endif
typedef void *iconv_t;
iconv_t iconv_open(const char *tocode, const char *fromcode);
size_t iconv(iconv_t cd, char **inbuf, size_t *inbytesleft, char **outbuf, size_t *outbytesleft);
int iconv_close(iconv_t cd);
#ifdef __cplusplus
}
#endif
#endif
EOF
  # shellcheck disable=SC2086 # $cc may be "ccache compiler"
  $cc -O2 -shared -DMAKE_DLL -o "$prefix/bin/iconv.dll" "$glib_src/glib/win_iconv.c" \
    -Wl,--out-implib,"$prefix/lib/libiconv.dll.a"
}
step iconv build_iconv

# ---- libffi (gobject's closures) ---------------------------------------------
build_ffi() {
  mkdir -p "$work/build/libffi"
  cd "$work/build/libffi"
  env "${autotools_env[@]}" "$ffi_src/configure" "${autotools_options[@]}" \
    --disable-docs --disable-multi-os-directory
  make -j "$jobs"
  make install
}
step libffi build_ffi

# ---- pcre2 (GRegex); only the 8-bit library ----------------------------------
build_pcre2() {
  mkdir -p "$work/build/pcre2"
  cd "$work/build/pcre2"
  env "${autotools_env[@]}" "$pcre2_src/configure" "${autotools_options[@]}" \
    --enable-pcre2-8 --disable-pcre2-16 --disable-pcre2-32 \
    --disable-pcre2grep-libz --disable-pcre2grep-libbz2 \
    --disable-pcre2test-libedit --disable-pcre2test-libreadline
  make -j "$jobs" libpcre2-8.la
  make install-libLTLIBRARIES install-nodist_includeHEADERS install-pkgconfigDATA \
    lib_LTLIBRARIES=libpcre2-8.la pkgconfig_DATA=libpcre2-8.pc
}
step pcre2 build_pcre2

# ---- libintl (gettext-runtime/intl), which glib requires ---------------------
# Debian's patches change gettext's configure.ac and Makefile.am files (link
# flags, Java) but not the configure and Makefile.in generated from them that
# the tarball carries. Those are kept, and marked as newer, so that make does
# not regenerate them with this machine's autotools (of other versions).
# dcigettext.c calls _wgetcwd() without the header that declares it, which
# would cut the pointer it returns to an int: direct.h is included ahead (in
# the build only, not in configure's checks, whose answers it would change).
build_intl() {
  find "$gettext_src/gettext-runtime" \( -name configure -o -name Makefile.in -o -name aclocal.m4 \
    -o -name config.h.in \) -exec touch {} +
  mkdir -p "$work/build/gettext-runtime"
  cd "$work/build/gettext-runtime"
  env "${autotools_env[@]}" "$gettext_src/gettext-runtime/configure" "${autotools_options[@]}" \
    --with-included-gettext --enable-threads=windows \
    --disable-java --disable-csharp --disable-libasprintf --disable-c++ --disable-openmp
  make -j "$jobs" -C intl CFLAGS="-O2 -include direct.h"
  make -C intl install
}
step libintl build_intl

# ---- glib ----------------------------------------------------------------------
# What meson would learn by running test programs on the build machine, which
# cannot run Windows programs: stated here. The printf checks are answered no
# so that glib formats with its own gnulib printf whatever C runtime the
# program ends up with; a va_list is a plain pointer on 64-bit Windows, so it
# copies as a value; the stack grows downwards; Windows has no
# /proc/self/cmdline and no strlcpy.
build_glib() {
  local launcher=""
  command -v ccache >/dev/null && launcher="'ccache', "
  cat >"$work/build/cross.ini" <<EOF
[binaries]
c = [${launcher}'$cross_cc']
ar = '$host-ar'
strip = '$host-strip'
windres = '$host-windres'
pkgconfig = 'pkg-config'

[host_machine]
system = 'windows'
cpu_family = 'x86_64'
cpu = 'x86_64'
endian = 'little'

[built-in options]
c_args = ['-I$prefix/include']
c_link_args = ['-L$prefix/lib']

[properties]
have_c99_vsnprintf = false
have_c99_snprintf = false
have_unix98_printf = false
va_val_copy = true
growing_stack = false
have_strlcpy = false
have_proc_self_cmdline = false
EOF
  # Nothing is downloaded: a dependency missing from the prefix stops the build
  # rather than falling back to a wrap.
  meson setup "$work/build/glib" "$glib_src" --cross-file "$work/build/cross.ini" \
    --prefix "$prefix" --libdir lib --buildtype release --wrap-mode nodownload \
    -Dtests=false -Dinstalled_tests=false -Dnls=disabled -Dman=false -Dgtk_doc=false \
    -Dlibelf=disabled -Dsysprof=disabled -Dselinux=disabled -Dxattr=false -Dlibmount=disabled \
    -Ddtrace=false -Dsystemtap=false
  ninja -C "$work/build/glib" -j "$jobs"
  meson install -C "$work/build/glib" --no-rebuild
}
step glib build_glib

# ---- GMime ---------------------------------------------------------------------
# Debian's source has no generated configure: it is made as Debian makes it.
# Left out: PGP and S/MIME (GPGME), IDN (libidn2), introspection, Vala and the
# documentation. GMime's configure runs iconv-detect.c to learn which names
# the iconv takes for ISO-8859-n, ISO-2022-xx, Shift_JIS and UCS-4; a cross
# build cannot run it, so its answer for win_iconv's table of names is given
# here with ac_cv_have_iconv_detect_h=yes (its ISO names match case-blind, and
# it knows UCS-4BE but no ISO-10646 name).
build_gmime() {
  (cd "$gmime_src" && touch ChangeLog && autoreconf -fi)
  mkdir -p "$work/build/gmime"
  cd "$work/build/gmime"
  cat >iconv-detect.h <<'EOF'
/* win_iconv's names, as iconv-detect.c finds them on Windows. */

#define ICONV_ISO_INT_FORMAT "iso-%u-%u"
#define ICONV_ISO_STR_FORMAT "iso-%u-%s"
#define ICONV_SHIFT_JIS "shift-jis"
#define ICONV_10646 "UCS-4BE"
EOF
  env "${autotools_env[@]}" "$gmime_src/configure" "${autotools_options[@]}" \
    ac_cv_have_iconv_detect_h=yes \
    --disable-crypto --without-libidn --disable-introspection --disable-vala \
    --disable-gtk-doc --disable-gtk-doc-html --disable-gtk-doc-pdf
  make -j "$jobs" -C util
  make -j "$jobs" -C gmime
  make -C gmime install
  make install-pkgconfigDATA
}
step gmime build_gmime

for needed in bin/libgmime-3.0-0.dll bin/libglib-2.0-0.dll bin/libgobject-2.0-0.dll bin/libgio-2.0-0.dll \
  bin/libffi-8.dll bin/libpcre2-8-0.dll bin/libintl-8.dll bin/iconv.dll lib/pkgconfig/gmime-3.0.pc; do
  [ -f "$prefix/$needed" ] || fail "the prefix lacks $needed"
done

for entry in "${sources[@]}"; do
  read -r source_package _ <<<"$entry"
  echo "$source_package ${built_version_of[$source_package]}"
done >"$complete_mark"
echo "libz-mingw-w64-dev $zlib_version" >>"$complete_mark"
rm -rf "$work"
elapsed=$((SECONDS - started))
say "GMime $gmime_version for Windows built in $((elapsed / 60)) min $((elapsed % 60)) s"
echo "$prefix"
