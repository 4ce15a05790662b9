#!/usr/bin/env bash
# Configures a fresh tree for every combination of QUILLA_WITH_UI,
# QUILLA_BUILD_TESTS and QUILLA_BUILD_BENCH, with QUILLA_SANITIZE on the UI's
# either side, and for every preset this machine can configure: an option
# turned off must not leave another part of the build without a target it
# needs. QUILLA_FUZZ with a compiler other than clang must stop at configure
# time and say why. The trees go into build-options/, configured and generated
# only (nothing is compiled); a failure shows the end of its output.
set -euo pipefail
cd "$(dirname "$0")/.."

root=build-options
rm -rf "$root"
mkdir -p "$root"
failures=0

# configures NAME CMAKE-ARGUMENTS...: a tree in $root/NAME configures and generates.
configures() {
  local name="$1" log="$root/$1.log"
  shift
  if cmake -B "$root/$name" "$@" >"$log" 2>&1; then
    echo "configures: $name"
  else
    tail -n 20 "$log" >&2
    echo "FAILED to configure: $name (log: $log)" >&2
    failures=$((failures + 1))
  fi
}

# stops NAME MESSAGE CMAKE-ARGUMENTS...: configuring a tree in $root/NAME fails,
# and the output says MESSAGE (CMake wraps its messages: compared without line ends).
stops() {
  local name="$1" message="$2" log="$root/$1.log"
  shift 2
  if cmake -B "$root/$name" "$@" >"$log" 2>&1; then
    echo "CONFIGURED, but should stop: $name (log: $log)" >&2
    failures=$((failures + 1))
  elif ! tr -s ' \n' '  ' <"$log" | grep -qF "$message"; then
    tail -n 20 "$log" >&2
    echo "STOPPED without saying \"$message\": $name (log: $log)" >&2
    failures=$((failures + 1))
  else
    echo "stops as it should: $name"
  fi
}

for ui in ON OFF; do
  for tests in ON OFF; do
    for bench in ON OFF; do
      configures "ui-$ui-tests-$tests-bench-$bench" -S . \
        -DQUILLA_WITH_UI="$ui" -DQUILLA_BUILD_TESTS="$tests" -DQUILLA_BUILD_BENCH="$bench"
    done
  done
  configures "sanitize-ui-$ui" -S . -DQUILLA_SANITIZE=ON -DQUILLA_WITH_UI="$ui"
done
stops fuzz-with-gcc "QUILLA_FUZZ=ON needs clang" -S . -DCMAKE_CXX_COMPILER=g++ -DQUILLA_FUZZ=ON -DQUILLA_WITH_UI=OFF

# The presets, each in a tree of its own here rather than its usual folder.
# mingw-qt needs the cross-built Qt, GMime and libgsf
# (scripts/package-windows.sh names them); msvc configures on Windows alone.
presets=(release dev asan fuzz mingw)
if [ -n "${QUILLA_WINDOWS_QT:-}" ] && [ -n "${QUILLA_WINDOWS_GMIME:-}" ] && [ -n "${QUILLA_WINDOWS_GSF:-}" ]; then
  presets+=(mingw-qt)
fi
for preset in "${presets[@]}"; do
  configures "preset-$preset" --preset "$preset"
done

if ((failures > 0)); then
  echo "$failures of the configurations above went wrong" >&2
  exit 1
fi
