#!/usr/bin/env bash
# Start-up time and peak memory of Quilla against a bare Qt Widgets program,
# measured from outside under Xvfb: the time from starting the process until a
# window with its title is mapped, and the peak RSS one second later. Quilla
# starts with a pattern of 100 lines in its data folder. A second reference,
# the same bare program with one empty text box and Quilla's application font
# (ui/Appearance.h), shows what having text at all costs; Quilla's target is
# set against it. The programs run in turn, in a rotating order (after one
# warm-up run each); medians are printed with their ratios. QUILLA_BENCH_RUNS
# sets the number of runs of each (default 15).
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${QUILLA_BENCH_RUNS:-15}"
cmake --preset dev >/dev/null
cmake --build --preset dev --target quilla bare_qt_window bare_text_window window_map_timer --parallel 2 >/dev/null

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

export timer quilla bare text runs
xvfb-run -a -s "-noreset -screen 0 1280x1024x24 -dpi 96" bash -c '
  set -euo pipefail
  names=(bare text quilla)
  titles=("Bare Qt window" "Bare text window" Quilla)
  programs=("$bare" "$text" "$quilla")
  measure() { "$timer" "${titles[$1]}" 1000 "${programs[$1]}" || { echo "failed: ${programs[$1]}" >&2; exit 1; }; }
  for which in 0 1 2; do measure "$which" >/dev/null; done
  for run in $(seq 1 "$runs"); do
    for step in 0 1 2; do
      which=$(((run + step) % 3))
      # An assignment, so that a failed measurement stops the script.
      figures=$(measure "$which")
      echo "${names[$which]} $figures"
    done
  done
' | awk '
  { time[$1, ++count[$1]] = $2; rss[$1, count[$1]] = $3 }
  function median(table, name,    n, i, j, values, swap) {
    n = count[name]
    for (i = 1; i <= n; i++) values[i] = table[name, i]
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (values[j] < values[i]) { swap = values[i]; values[i] = values[j]; values[j] = swap }
    return n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
  }
  END {
    bt = median(time, "bare"); tt = median(time, "text"); qt = median(time, "quilla")
    br = median(rss, "bare"); tr = median(rss, "text"); qr = median(rss, "quilla")
    printf "runs of each: %d\n", count["quilla"]
    printf "time to mapped window (median): bare %.1f ms, Quilla %.1f ms, ratio %.2f (target <= 1.25)\n", bt, qt, qt / bt
    printf "peak RSS (median):              bare %d KiB, Quilla %d KiB, ratio %.2f (target <= 1.25)\n", br, qr, qr / br
    printf "against the bare window with a text box (%.1f ms, %d KiB): time %.2f, peak RSS %.2f (target <= 1.1)\n", tt, tr, qt / tt, qr / tr
  }'
