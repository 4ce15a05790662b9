#!/usr/bin/env bash
# The Windows packages users install, built here: quilla.exe cross-built
# against the Qt of scripts/build-qt-windows.sh, its program folder with the Qt
# libraries and plugins, the compiler's runtime and the manual, then
#   dist/Quilla-<version>-setup.exe   the per-user installer (NSIS)
#   dist/Quilla-<version>-windows.zip the same folder, to unpack anywhere
set -euo pipefail
cd "$(dirname "$0")/.."

qt_prefix="$(bash scripts/build-qt-windows.sh | tail -n 1)"
version="$(sed -n 's/^project(Quilla VERSION \([0-9]*\)\.\([0-9]*\).*/\1 \2/p' CMakeLists.txt)"
read -r major minor <<<"$version"
version="$(printf '%d.%02d' "$major" "$minor")"

cmake -S . -B build-qtwin -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/toolchain-mingw-w64-x86_64.cmake" \
  -DQUILLA_BUILD_TESTS=OFF -DQUILLA_BUILD_BENCH=OFF >/dev/null
cmake --build build-qtwin --parallel "$(nproc)"

stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
# The folder's name is the data folder's name: %APPDATA%\Quilla.
program="$stage/Quilla"
cmake --install build-qtwin --prefix "$program" >/dev/null
for library in Qt6Core Qt6Gui Qt6Widgets; do
  cp "$qt_prefix/bin/$library.dll" "$program/"
done
mkdir -p "$program/platforms" "$program/styles"
cp "$qt_prefix/plugins/platforms/qwindows.dll" "$program/platforms/"
cp "$qt_prefix/plugins/styles/qwindowsvistastyle.dll" "$program/styles/"
for runtime in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
  cp "$(x86_64-w64-mingw32-g++-posix -print-file-name="$runtime")" "$program/"
done
x86_64-w64-mingw32-strip "$program"/*.dll "$program"/*/*.dll "$program/quilla.exe"

mkdir -p dist
rm -f "dist/Quilla-$version-setup.exe" "dist/Quilla-$version-windows.zip"
(cd "$stage" && zip -qr -9 "$OLDPWD/dist/Quilla-$version-windows.zip" Quilla)
makensis -V2 -DPROGRAM_FOLDER="$program" -DICON="$PWD/resources/icons/quilla.ico" -DVERSION="$version" \
  -DOUT_FILE="$PWD/dist/Quilla-$version-setup.exe" packaging/windows/quilla.nsi
echo "program folder: $(du -sh "$program" | cut -f1)"
ls -l "dist/Quilla-$version-setup.exe" "dist/Quilla-$version-windows.zip"
