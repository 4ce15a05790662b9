# shellcheck shell=bash
# quilla-batch.exe as installed, run under Wine on the inputs of the Linux
# tests of quilla-batch (tests/cli/): the same orders folder, the damaged
# Outlook message among them and the sample pattern as the editor writes it.
# Its CSV must be the bytes of the Linux fixtures, and its exit statuses,
# messages and help those of the Linux program.
#
# Sourced by scripts/test-windows-program.sh, which defines wine, wine_loader,
# fail and same_bytes. Standard output and error are files here, not a
# console, so the program writes its messages as UTF-8 (a console would get
# UTF-16 through WriteConsoleW) and the CSV as its code page 932 bytes.

cli_fixtures="$PWD/tests/cli/fixtures"
# The Linux program the label files are held against.
linux_batch="$PWD/build-dev/cli/quilla-batch"

# Runs the installed quilla-batch.exe $1 in folder $2 with arguments $3...,
# in Japan's time zone as the Linux tests run it (the date column is local
# time). TZ is written as Windows' C runtime reads it (a name and the hours
# west of UTC), which is also POSIX's form: "Asia/Tokyo" means nothing to the
# runtime, which then takes UTC. Its standard output and error go to $2/out
# and $2/err; sets batch_status and batch_folder. A run that does not end
# fails the lane at once instead of holding it: one was seen, once, to hang
# in its exit under load after writing everything.
run_batch() {
  local program="$1"
  batch_folder="$2"
  shift 2
  batch_status=0
  # shellcheck disable=SC2154 # the lane's, as wine is
  (cd "$batch_folder" && TZ=JST-9 timeout 300 "$wine_loader" "$program" "$@" >out 2>err) || batch_status=$?
  [[ "$batch_status" != 124 ]] || fail "quilla-batch.exe $* did not end: $(cat "$batch_folder/err")"
}

# Fails unless the last run ended with status $1 and said $2 on standard error.
batch_ended() {
  local err
  err="$(cat "$batch_folder/err")"
  [[ "$batch_status" == "$1" && "$err" == *"$2"* ]] ||
    fail "quilla-batch.exe $3 ended with $batch_status, not $1 with \"$2\": $err"
}

# The installed quilla-batch.exe $1, before Quilla's first start: data folder
# $2 does not exist yet and must not afterwards either. $3 is a new folder for
# the inputs and outputs.
check_batch_program() {
  local program="$1" data="$2" folder="$3"
  local subsystem
  subsystem="$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^Subsystem[[:space:]]*//p')"
  [[ "$subsystem" == *"(Windows CUI)" ]] || fail "quilla-batch.exe is not a console program: $subsystem"

  mkdir -p "$folder/in"
  cp "$cli_fixtures"/orders/* "$folder/in/"
  cp tests/mail/fixtures/outlook.msg "$folder/in/06-damaged.msg"
  grep -v '^$' docs/sample-pattern.txt | sed 's/$/\r/' | iconv -f UTF-8 -t CP932 >"$folder/zetra.sys"

  run_batch "$program" "$folder" --pattern zetra.sys --output orders.csv in
  batch_ended 1 "7通: OK 3 / 要確認 1 / 項目なし 1 / 重複 1 / 読めない 1" "on the orders folder"
  same_bytes "$folder/orders.csv" "$cli_fixtures/orders.csv"
  # Windows' own separator in the names of the files found in a folder.
  batch_ended 1 'in\06-damaged.msg: 読めない: Outlook のメッセージを読めません' "on the orders folder"

  run_batch "$program" "$folder" --pattern zetra.sys in
  batch_ended 1 "7通: OK 3" "to standard output"
  same_bytes "$folder/out" "$cli_fixtures/orders.csv"

  # Every row with its status columns, the date among them. The file column
  # names the files with Windows' separator; the rest is the fixture's bytes.
  run_batch "$program" "$folder" --status-columns --include-duplicates --pattern zetra.sys --output all.csv in
  batch_ended 1 "7通: OK 3" "with the status columns"
  sed 's|,in/|,in\\|' "$cli_fixtures/orders-all.csv" >"$folder/expected-orders-all.csv"
  same_bytes "$folder/all.csv" "$folder/expected-orders-all.csv"
  echo "Wine: quilla-batch.exe writes the CSVs of the Linux fixtures (the file column with backslashes)"

  # Each preset's label files of the same orders: the bytes the Linux
  # program writes in the same time zone, in files of the same names but for
  # the minute they were written in.
  write_label_settings "$folder"
  mkdir -p "$folder/linux-home"
  local format
  for format in b2 ehiden yupri clickpost; do
    mkdir -p "$folder/$format" "$folder/$format-linux"
    local linux_status=0
    (cd "$folder" && HOME="$folder/linux-home" XDG_DATA_HOME="$folder/linux-home/share" TZ=Asia/Tokyo \
      "$linux_batch" --pattern zetra.sys --label-settings zetra-label.sys --format "$format" \
      --output "$format-linux" in >/dev/null 2>&1) || linux_status=$?
    run_batch "$program" "$folder" --pattern zetra.sys --label-settings zetra-label.sys --format "$format" \
      --output "$format" in
    batch_ended "$linux_status" "ラベル: " "with --format $format"
    local windows_files linux_files
    mapfile -t windows_files < <(cd "$folder/$format" && ls)
    mapfile -t linux_files < <(cd "$folder/$format-linux" && ls)
    [[ "${#windows_files[@]}" -gt 0 && "${#windows_files[@]}" == "${#linux_files[@]}" ]] ||
      fail "quilla-batch.exe wrote ${#windows_files[@]} $format files, the Linux program ${#linux_files[@]}"
    local at minute='[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]-[0-9][0-9][0-9][0-9]'
    for at in "${!windows_files[@]}"; do
      [[ "${windows_files[at]//$minute/}" == "${linux_files[at]//$minute/}" ]] ||
        fail "quilla-batch.exe named a $format file ${windows_files[at]}, the Linux program ${linux_files[at]}"
      same_bytes "$folder/$format/${windows_files[at]}" "$folder/$format-linux/${linux_files[at]}"
    done
  done
  echo "Wine: quilla-batch.exe --format b2|ehiden|yupri|clickpost writes the Linux program's label files"

  # Exit status, and the message on standard error: "status|message|arguments".
  local cases=(
    "0|2通: OK 2 / 要確認 0 / 項目なし 0 / 重複 0 / 読めない 0|--pattern zetra.sys in/01-iso2022jp.eml in/02-utf8-quoted-printable.eml"
    "1|nowhere.eml: 読めない|--pattern zetra.sys in/01-iso2022jp.eml nowhere.eml"
    "2|unknown option: --fast|--pattern zetra.sys --fast in"
    "2|no pattern file: none.sys|--pattern none.sys in"
    "2|add --force to replace it: orders.csv|--pattern zetra.sys --output orders.csv in"
    "2|no pattern file: |in"
  )
  local entry status message arguments
  for entry in "${cases[@]}"; do
    IFS='|' read -r status message arguments <<<"$entry"
    read -ra arguments <<<"$arguments"
    run_batch "$program" "$folder" "${arguments[@]}"
    batch_ended "$status" "$message" "${arguments[*]}"
    [[ "$status" != 2 || ! -s "$folder/out" ]] || fail "quilla-batch.exe ${arguments[*]} wrote to standard output"
  done
  same_bytes "$folder/orders.csv" "$cli_fixtures/orders.csv"
  [[ ! -e "$data" ]] || fail "quilla-batch.exe made the data folder $data"

  run_batch "$program" "$folder" --help
  [[ "$batch_status" == 0 && ! -s "$folder/err" && "$(cat "$folder/out")" == *"使い方: quilla-batch"* &&
    "$(cat "$folder/out")" == *"Usage:  quilla-batch"* ]] ||
    fail "quilla-batch.exe --help ended with $batch_status: $(cat "$folder/out" "$folder/err")"
  echo "Wine: quilla-batch.exe is a console program with the exit statuses, messages and help of the Linux one"
}
