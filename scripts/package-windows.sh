#!/usr/bin/env bash
# The Windows packages users install, built here: quilla.exe cross-built
# against the Qt of scripts/build-qt-windows.sh, the GMime of
# scripts/build-gmime-windows.sh and the libgsf of scripts/build-gsf-windows.sh
# (on that GMime's glib), its program folder with their libraries, the
# Qt plugins, the compiler's runtime, the manual and the postal code list, then
#   dist/Quilla-<version>-setup.exe   the per-user installer (NSIS)
#   dist/Quilla-<version>-windows.zip the same folder, to unpack anywhere
# All it reports goes to standard error; standard output gets the installer's
# path alone, for a caller to take.
set -euo pipefail
cd "$(dirname "$0")/.."
exec 3>&1 1>&2

qt_prefix="$(bash scripts/build-qt-windows.sh | tail -n 1)"
gmime_prefix="$(bash scripts/build-gmime-windows.sh | tail -n 1)"
gsf_prefix="$(bash scripts/build-gsf-windows.sh "$gmime_prefix" | tail -n 1)"
# Debian's mingw sysroot, where libz-mingw-w64 puts zlib's .pc file and DLL.
mingw_root=/usr/x86_64-w64-mingw32

# The mingw-qt preset takes the three folders from the environment (and shows
# pkg-config the Windows GMime and libgsf alone). pkg-config's answers are
# asked anew on each run (-U), so that a library built again into a new prefix
# replaces the one an earlier run found.
export QUILLA_WINDOWS_QT="$qt_prefix" QUILLA_WINDOWS_GMIME="$gmime_prefix" QUILLA_WINDOWS_GSF="$gsf_prefix"
cmake --preset mingw-qt -U '__pkg_config_checked_*' -U 'pkgcfg_lib_*' >/dev/null
# The programs alone; the tests that need Qt and GMime for Windows (the mail
# fixtures) are built here by the Windows program lane.
cmake --build --preset mingw-qt --target quilla quilla-batch --parallel "$(nproc)"
# The version as the project has it ("21.00"), for the packages' names.
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-qtwin/CMakeCache.txt)"

stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
# The folder's name is the data folder's name: %APPDATA%\Quilla.
program="$stage/Quilla"
cmake --install build-qtwin --prefix "$program" >/dev/null
mkdir -p "$program/platforms" "$program/styles"
cp "$qt_prefix/plugins/platforms/qwindows.dll" "$program/platforms/"
# quilla-batch's platform: Qt Gui with no window station or display.
cp "$qt_prefix/plugins/platforms/qoffscreen.dll" "$program/platforms/"
cp "$qt_prefix/plugins/styles/qwindowsvistastyle.dll" "$program/styles/"

# The libraries beside quilla.exe are exactly those it and the plugins import,
# directly or through each other, from Qt, GMime and glib, libgsf and libxml2,
# zlib and the compiler's runtime (a cross build has no windeployqt). Any other
# import must be one of Windows' own libraries, which Wine's list of them
# stands for here, or an API set (api-ms-win-*), a name that Windows' loader
# itself resolves.
runtime_folders=(
  "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")"
  "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")"
)
windows_libraries=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
pending=("$program/quilla.exe" "$program/quilla-batch.exe" "$program/platforms/qwindows.dll"
  "$program/platforms/qoffscreen.dll" "$program/styles/qwindowsvistastyle.dll")
while ((${#pending[@]})); do
  file="${pending[0]}"
  pending=("${pending[@]:1}")
  while read -r library; do
    [[ -e "$program/$library" ]] && continue
    found=""
    for folder in "$qt_prefix/bin" "$gmime_prefix/bin" "$gsf_prefix/bin" "$mingw_root/lib" "${runtime_folders[@]}"; do
      [[ -e "$folder/$library" ]] && found="$folder/$library" && break
    done
    if [[ -n "$found" ]]; then
      cp "$found" "$program/"
      pending+=("$program/$library")
    elif [[ "${library,,}" != api-ms-win-* && -z "$(find "$windows_libraries" -maxdepth 1 -iname "$library" -print -quit)" ]]; then
      echo "package-windows: $(basename "$file") imports $library, which is neither Windows' nor ours" >&2
      exit 1
    fi
  done < <(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\tDLL Name: //p')
done
x86_64-w64-mingw32-strip "$program"/*.dll "$program"/*/*.dll "$program/quilla.exe" "$program/quilla-batch.exe"

# What the uninstaller removes: exactly the files of the program folder, by
# name, then its subfolders, deepest first, each only once it is empty (a plain
# RMDir). Whatever else lies there, such as the companion's tellu.exe or a file
# of the user's own, stays, and the install folder with it.
uninstall_list="$stage/uninstall-list.nsh"
# shellcheck disable=SC2016 # $INSTDIR is NSIS's, for the uninstaller to expand
{
  find "$program" -type f -printf '%P\n' | LC_ALL=C sort | sed 's|/|\\|g; s|\$|$$|g; s|.*|Delete "$INSTDIR\\&"|'
  find "$program" -mindepth 1 -type d -printf '%d %P\n' | LC_ALL=C sort -k1,1nr -k2 | cut -d ' ' -f 2- |
    sed 's|/|\\|g; s|\$|$$|g; s|.*|RMDir "$INSTDIR\\&"|'
} >"$uninstall_list"

mkdir -p dist
rm -f "dist/Quilla-$version-setup.exe" "dist/Quilla-$version-windows.zip"
(cd "$stage" && zip -qr -9 "$OLDPWD/dist/Quilla-$version-windows.zip" Quilla)
makensis -V2 -INPUTCHARSET UTF8 -DPROGRAM_FOLDER="$program" -DUNINSTALL_LIST="$uninstall_list" \
  -DICON="$PWD/resources/icons/quilla.ico" -DVERSION="$version" \
  -DOUT_FILE="$PWD/dist/Quilla-$version-setup.exe" packaging/windows/quilla.nsi
echo "program folder: $(du -sh "$program" | cut -f1)"
ls -l "dist/Quilla-$version-setup.exe" "dist/Quilla-$version-windows.zip"
echo "$PWD/dist/Quilla-$version-setup.exe" >&3
