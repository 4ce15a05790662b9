#!/usr/bin/env bash
# Start-up time and peak memory of Quilla against a bare Qt Widgets program,
# measured from outside under Xvfb: the time from starting the process until a
# window with its title is mapped, the processor time the program had used by
# its map request (bench/MapCpuClock.cpp: it moves far less with the load of a
# shared machine), and the peak RSS one second later. Quilla
# starts with a pattern of 100 lines in its data folder. A second reference,
# the same bare program with one empty text box and Quilla's application font
# (ui/Appearance.h), shows what having text at all costs; Quilla's target is
# set against it. The programs run in turn, in a rotating order (after one
# warm-up run each); medians and quartiles are printed with their ratios, and
# the ratios of runs made in the same round. QUILLA_BENCH_RUNS sets the number
# of runs of each (default 15); QUILLA_BENCH_COMPARE adds a second build of
# Quilla to the rounds.
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${QUILLA_BENCH_RUNS:-15}"
cmake --preset dev >/dev/null
cmake --build --preset dev --target quilla bare_qt_window bare_text_window window_map_timer map_cpu_clock --parallel 2 >/dev/null

quilla="$PWD/build-dev/quilla/quilla"
bare="$PWD/build-dev/bench/bare_qt_window"
text="$PWD/build-dev/bench/bare_text_window"
timer="$PWD/build-dev/bench/window_map_timer"

# A home of its own, so that the real pattern and desktop are never touched.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home"
export XDG_DATA_HOME="$HOME/.local/share" XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$scratch/runtime"
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# The data folder is named after the install folder (the executable's folder).
data="$XDG_DATA_HOME/$(basename "$(dirname "$quilla")")"
mkdir -p "$data"
markers=(郵便番号 住所１行目 住所２行目 "住所３行目（会社名など）" 氏名１ 氏名２ TEL１ TEL２ メールアドレス URL
  データ１ データ２ データ３ データ４ データ５ データ６ データ７ データ８ データ９ データ１０
  "メモ１行目（金額）" メモ２行目 メモ３行目 メモ４行目 メモ５行目)
for line in $(seq 1 100); do
  if [ "$line" -le 75 ] && [ $((line % 3)) -eq 0 ]; then
    printf '::>　項目%03d：<--%s--> 様\r\n' "$line" "${markers[$((line / 3 - 1))]}"
  else
    printf '::>ご注文内容のご確認 %03d 行目です。\r\n' "$line"
  fi
done | iconv -f UTF-8 -t CP932 >"$data/zetra.sys"

# A second build of Quilla to compare in the same run (QUILLA_BENCH_COMPARE,
# the path of its executable), for changes whose effect is smaller than the
# drift between runs; its data folder gets the same pattern.
other="${QUILLA_BENCH_COMPARE:-}"
if [ -n "$other" ]; then
  other="$(realpath "$other")"
  otherData="$XDG_DATA_HOME/$(basename "$(dirname "$other")")"
  if [ "$otherData" != "$data" ]; then mkdir -p "$otherData" && cp "$data/zetra.sys" "$otherData/"; fi
fi

export timer quilla bare text runs other
xvfb-run -a -s "-noreset -screen 0 1280x1024x24 -dpi 96" bash -c '
  set -euo pipefail
  names=(bare text quilla)
  titles=("Bare Qt window" "Bare text window" Quilla)
  programs=("$bare" "$text" "$quilla")
  if [ -n "$other" ]; then names+=(other); titles+=(Quilla); programs+=("$other"); fi
  count=${#names[@]}
  measure() { "$timer" "${titles[$1]}" 1000 "${programs[$1]}" || { echo "failed: ${programs[$1]}" >&2; exit 1; }; }
  for which in $(seq 0 $((count - 1))); do measure "$which" >/dev/null; done
  for run in $(seq 1 "$runs"); do
    for step in $(seq 0 $((count - 1))); do
      which=$(((run + step) % count))
      # An assignment, so that a failed measurement stops the script.
      figures=$(measure "$which")
      echo "$run ${names[$which]} $figures"
    done
  done
' | awk '
  { time[$2, $1] = $3; rss[$2, $1] = $4; cpu[$2, $1] = $5; runs = $1 > runs ? $1 : runs; seen[$2] = 1 }
  # The value at fraction `at` (0.25, 0.5, 0.75) of the n values of list[1..n].
  function quantile(list, n, at,    i, j, swap, position, low) {
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (list[j] < list[i]) { swap = list[i]; list[i] = list[j]; list[j] = swap }
    position = 1 + (n - 1) * at; low = int(position)
    return low < n ? list[low] + (position - low) * (list[low + 1] - list[low]) : list[n]
  }
  function figure(table, name, at,    i, list) {
    for (i = 1; i <= runs; i++) list[i] = table[name, i]
    return quantile(list, runs, at)
  }
  # The ratio of two programs measured in the same round, over the rounds: it
  # follows the load of the moment less than a ratio of two medians does.
  function paired(table, name, reference, at,    i, list) {
    for (i = 1; i <= runs; i++) list[i] = table[name, i] / table[reference, i]
    return quantile(list, runs, at)
  }
  function spread(table, name, reference) {
    return sprintf("%.2f (quartiles %.2f-%.2f)", paired(table, name, reference, 0.5),
                   paired(table, name, reference, 0.25), paired(table, name, reference, 0.75))
  }
  END {
    bt = figure(time, "bare", 0.5); tt = figure(time, "text", 0.5); qt = figure(time, "quilla", 0.5)
    br = figure(rss, "bare", 0.5); tr = figure(rss, "text", 0.5); qr = figure(rss, "quilla", 0.5)
    printf "runs of each: %d\n", runs
    printf "time to mapped window (median, quartiles): bare %.1f ms (%.1f-%.1f), text window %.1f ms (%.1f-%.1f), Quilla %.1f ms (%.1f-%.1f)\n",
      bt, figure(time, "bare", 0.25), figure(time, "bare", 0.75), tt, figure(time, "text", 0.25), figure(time, "text", 0.75),
      qt, figure(time, "quilla", 0.25), figure(time, "quilla", 0.75)
    printf "processor time to the map (median, quartiles): bare %.1f ms (%.1f-%.1f), text window %.1f ms (%.1f-%.1f), Quilla %.1f ms (%.1f-%.1f)\n",
      figure(cpu, "bare", 0.5), figure(cpu, "bare", 0.25), figure(cpu, "bare", 0.75),
      figure(cpu, "text", 0.5), figure(cpu, "text", 0.25), figure(cpu, "text", 0.75),
      figure(cpu, "quilla", 0.5), figure(cpu, "quilla", 0.25), figure(cpu, "quilla", 0.75)
    printf "peak RSS (median): bare %d KiB, text window %d KiB, Quilla %d KiB\n", br, tr, qr
    printf "against the bare window: time %.2f, peak RSS %.2f (medians; target <= 1.25)\n", qt / bt, qr / br
    printf "against the bare window with a text box (target <= 1.1): time %.2f, peak RSS %.2f (medians)\n", qt / tt, qr / tr
    printf "  same-round ratios, median (quartiles): time %s, processor time %s, peak RSS %s\n",
      spread(time, "quilla", "text"), spread(cpu, "quilla", "text"), spread(rss, "quilla", "text")
    if (seen["other"]) {
      printf "the compared build: %.1f ms, %.1f ms of processor time, %d KiB (medians); against the text window: time %s, processor time %s, peak RSS %s\n",
        figure(time, "other", 0.5), figure(cpu, "other", 0.5), figure(rss, "other", 0.5),
        spread(time, "other", "text"), spread(cpu, "other", "text"), spread(rss, "other", "text")
      printf "  against this Quilla, same round: time %s, processor time %s, peak RSS %s\n",
        spread(time, "other", "quilla"), spread(cpu, "other", "quilla"), spread(rss, "other", "quilla")
    }
  }'
