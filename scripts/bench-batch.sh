#!/usr/bin/env bash
# The batch benchmarks: quilla-batch against a Python peer (bench/python_peer.py,
# the email package's modern API) and against the GMime decode-only floor
# (bench/GMimeFloor.cpp), on mboxes of order mails written for the run by
# bench/BatchMboxGenerator.cpp (10 MiB and 100 MiB; 1 GiB with --with-1g when
# the disk has room). The programs run interleaved, in a rotating order, for a
# number of rounds; each run's wall time, processor time (user + system) and
# peak memory come from /usr/bin/time. Prints the medians, mails per second and
# the ratios docs/performance.md records. quilla-batch is taken from the build
# tree's cli/ folder and left out, with a note, where it is not built.
#
#   scripts/bench-batch.sh [--rounds N] [--with-1g] [--tree DIR]
#
# --tree takes the benchmarks from an existing build tree instead of building
# them with the dev preset. PYTHON names the Python interpreter (default
# Debian's, /usr/bin/python3, which scripts/install-deps.sh installs).
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=3
with1g=0
tree=""
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds="$2"; shift 2 ;;
    --with-1g) with1g=1; shift ;;
    --tree) tree="$2"; shift 2 ;;
    *) echo "usage: $0 [--rounds N] [--with-1g] [--tree DIR]" >&2; exit 2 ;;
  esac
done
python="${PYTHON:-/usr/bin/python3}"

if [ ! -x /usr/bin/time ]; then
  echo "/usr/bin/time is missing: run scripts/install-deps.sh (package time)" >&2
  exit 1
fi
if [ -z "$tree" ]; then
  cmake --preset dev >/dev/null
  cmake --build --preset dev --target batch_mbox_generator gmime_floor --parallel 2 >/dev/null
  tree=build-dev
fi
tree="$(realpath "$tree")"
generator="$tree/bench/batch_mbox_generator"
floor="$tree/bench/gmime_floor"
peer="$PWD/bench/python_peer.py"
batch="$tree/cli/quilla-batch"

programs=(python floor)
if [ -x "$batch" ]; then
  programs+=(quilla)
else
  echo "note: $batch is not built; quilla-batch is left out of this run and its ratios are not measured"
fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# The programs run with a home of their own: quilla-batch looks for its data
# folder there (making ~/.local/share where it is missing) and files each
# batch's figures in it, which the user's own home must never get.
export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime"
export XDG_DATA_HOME="$HOME/.local/share" XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

sizes=(10M 100M)
if [ "$with1g" -eq 1 ]; then
  # The 1 GiB mbox, and the CSV files and peaks beside it.
  available_kib="$(df -Pk "$scratch" | awk 'NR == 2 { print $4 }')"
  if [ "$available_kib" -ge $((4 * 1024 * 1024)) ]; then
    sizes+=(1G)
  else
    echo "note: $((available_kib / 1024)) MiB free where the files go ($scratch); the 1 GiB mbox needs 4 GiB and is skipped"
  fi
fi

declare -A mails
for size in "${sizes[@]}"; do
  summary="$("$generator" --pattern "$scratch/zetra.sys" "$scratch/orders-$size.mbox" "$size")"
  mails[$size]="${summary%% mails*}"
  echo "orders-$size.mbox: $summary"
done
echo "python: $("$python" --version 2>&1) ($(command -v "$python")); $rounds rounds"

# Runs one program on one mbox under /usr/bin/time; prints wall seconds,
# processor seconds and peak RSS in KiB. Fails when the program's output shows
# it did not read every mail.
measure() {
  local program="$1" size="$2" mbox="$scratch/orders-$2.mbox" out="$scratch/out.csv"
  local report="$scratch/time.txt" log="$scratch/log.txt" status=0
  rm -f "$out"
  case "$program" in
    python) /usr/bin/time -f '%e %U %S %M' -o "$report" "$python" "$peer" "$mbox" "$out" 2>"$log" ;;
    floor) /usr/bin/time -f '%e %U %S %M' -o "$report" "$floor" "$mbox" >"$log" ;;
    quilla)
      /usr/bin/time -f '%e %U %S %M' -o "$report" \
        "$batch" --pattern "$scratch/zetra.sys" --output "$out" --force "$mbox" 2>"$log" || status=$?
      ;;
  esac
  case "$program" in
    python) grep -qx "${mails[$size]} mails, ${mails[$size]} with every field" "$log" ;;
    floor) grep -q "^${mails[$size]} mails, ${mails[$size]} text parts decoded" "$log" ;;
    quilla) [ "$status" -le 1 ] && [ "$(wc -l <"$out")" -eq $((mails[$size] + 1)) ] ;;
  esac || { echo "$program on $size did not read every mail:" >&2; cat "$log" >&2; exit 1; }
  # The figures are the report's last line: /usr/bin/time puts "Command exited
  # with non-zero status 1" before them when quilla-batch found rows to look at.
  tail -n 1 "$report" | awk '{ printf "%s %.2f %d\n", $1, $2 + $3, $4 }'
}

for round in $(seq 1 "$rounds"); do
  for size in "${sizes[@]}"; do
    count=${#programs[@]}
    for step in $(seq 0 $((count - 1))); do
      program="${programs[$(((round + step) % count))]}"
      # An assignment, so that a failed run stops the script.
      figures="$(measure "$program" "$size")"
      echo "$round $size $program ${mails[$size]} $figures"
    done
  done
done | tee "$scratch/runs.txt" | awk '{ printf "round %s %-5s %-7s wall %8.2f s  cpu %8.2f s  peak %8d KiB\n", $1, $2, $3, $5, $6, $7 }'

awk '
  function median(list, n,    i, j, t) {
    for (i = 2; i <= n; i++) for (j = i; j > 1 && list[j - 1] > list[j]; j--) { t = list[j]; list[j] = list[j - 1]; list[j - 1] = t }
    return n % 2 ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2
  }
  {
    key = $2 SUBSEP $3; n[key]++; mails[$2] = $4; sizes[$2] = 1; programs[$3] = 1
    wall[key, n[key]] = $5; cpu[key, n[key]] = $6; rss[key, n[key]] = $7
  }
  END {
    names["python"] = "Python peer"; names["floor"] = "GMime floor"; names["quilla"] = "quilla-batch"
    print ""
    for (key in n) {
      split(key, parts, SUBSEP)
      delete w; delete c; delete r
      for (i = 1; i <= n[key]; i++) { w[i] = wall[key, i]; c[i] = cpu[key, i]; r[i] = rss[key, i] }
      W[key] = median(w, n[key]); C[key] = median(c, n[key]); R[key] = median(r, n[key])
    }
    split("10M 100M 1G", order, " ")
    split("python floor quilla", programOrder, " ")
    for (s = 1; s <= 3; s++) {
      size = order[s]
      if (!(size in sizes)) continue
      for (q = 1; q <= 3; q++) {
        p = programOrder[q]
        if (!(p in programs)) continue
        key = size SUBSEP p
        printf "%-5s %-13s %7d mails  wall %8.2f s  cpu %8.2f s  peak %7d KiB  %8.0f mails/s\n",
          size, names[p], mails[size], W[key], C[key], R[key], mails[size] / W[key]
      }
    }
    print ""
    for (s = 1; s <= 3; s++) {
      size = order[s]
      if (!(size in sizes)) continue
      py = size SUBSEP "python"; fl = size SUBSEP "floor"; qb = size SUBSEP "quilla"
      printf "%-5s floor / python, mails/s: %.1f (cpu %.1f); peak memory python %d KiB, floor %d KiB\n",
        size, W[py] / W[fl], C[py] / C[fl], R[py], R[fl]
      if ("quilla" in programs) {
        printf "%-5s quilla-batch / python, mails/s: %.1f (target >= 10)\n", size, W[py] / W[qb]
        printf "%-5s quilla-batch / floor, mails/s: %.2f (target >= 0.5)\n", size, W[fl] / W[qb]
        printf "%-5s quilla-batch peak memory: %d KiB (target <= 150 MB), %.2f x python, %.2f x floor\n",
          size, R[qb], R[qb] / R[py], R[qb] / R[fl]
      }
    }
    if ("1G" in sizes) {
      for (q = 1; q <= 3; q++) {
        p = programOrder[q]
        if (!(p in programs)) continue
        printf "1G / 100M time, %s: wall %.1f, cpu %.1f%s\n", names[p],
          W["1G" SUBSEP p] / W["100M" SUBSEP p], C["1G" SUBSEP p] / C["100M" SUBSEP p], p == "quilla" ? " (target <= 11)" : ""
      }
    }
    if (!("quilla" in programs)) print "quilla-batch: not built, no ratios of its own"
  }' "$scratch/runs.txt"
