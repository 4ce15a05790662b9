#!/usr/bin/env bash
# The Windows program as a user gets it: the installer that
# scripts/package-windows.sh builds, installed silently into a fresh Wine
# prefix with a Japanese locale (ANSI code page 932), and the installed
# quilla.exe used with real windows, keys and clicks. The Linux build goes
# through the same steps (tests/program/steps.sh) first; the pattern file, the
# CSV and the hand-off file of the two must be the same bytes.
#
# Stand-ins, all the platform tests' peer program: the companion (installed as
# tellu.exe beside quilla.exe), the shell's handler for .csv files, the eyes
# that find a window and where its client area lies, and a mail program that
# offers its messages on the clipboard or drags them onto Text1.
#
# quilla-batch.exe, installed beside it, is run under Wine on the inputs of
# the Linux tests of quilla-batch and must write the same CSV
# (tests/windows/batch-under-wine.sh).
#
# Last, the uninstaller: it removes the files it installed and the shortcuts
# and nothing else (the companion, a user's file, the pattern).
#
# Screenshots of both windows under Wine are left in build-qtwin/screenshots/,
# with the uninstaller's message about the folder it left.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ "${1:-}" != --on-display ]]; then
  installer="$(bash scripts/package-windows.sh)"
  cmake --build build-qtwin --target mail_tests --parallel "$(nproc)" >/dev/null
  cmake --preset mingw >/dev/null
  cmake --build --preset mingw --target quilla_windows_peer --parallel "$(nproc)" >/dev/null
  cmake --preset dev >/dev/null
  cmake --build --preset dev --target quilla quilla-batch tellu_stand_in write_outlook_message --parallel "$(nproc)" >/dev/null
  exec xvfb-run -a -s "-noreset -screen 0 1280x1024x24 -dpi 96" "$0" --on-display "$installer"
fi

installer="$2"
peer="$PWD/build-win/tests/windows/quilla_windows_peer.exe"
mails="$PWD/tests/endtoend/mails"
screenshots="$PWD/build-qtwin/screenshots"
wine_loader="$(command -v wine64 || echo /usr/lib/wine/wine64)"
wineserver="$(command -v wineserver || echo /usr/lib/wine/wineserver)"
patience=30

scratch="$(mktemp -d)"
cleanup() {
  local status=$?
  # What the screen showed when a step failed, for a look.
  ((status == 0)) || import -window root "$screenshots/at-failure.png" 2>/dev/null || true
  "$wineserver" -k 2>/dev/null || true
  pkill -f "$scratch/" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# shellcheck source=tests/program/steps.sh
source tests/program/steps.sh
# shellcheck source=tests/windows/batch-under-wine.sh
source tests/windows/batch-under-wine.sh

fail() {
  echo "test-windows-program: $*" >&2
  exit 1
}

# Waits until file $1 exists.
await_file() { await test -e "$1"; }

# Compares the bytes of $1 with those of $2, naming what differs. The two are
# kept in build-qtwin/mismatch/ for a look.
same_bytes() {
  cmp "$1" "$2" >/dev/null && return
  mkdir -p build-qtwin/mismatch
  cp "$1" build-qtwin/mismatch/actual-"$(basename "$1")"
  cp "$2" build-qtwin/mismatch/expected-"$(basename "$2")"
  fail "$(basename "$1") differs from $(basename "$2") (both in build-qtwin/mismatch/)"
}

# The fixture $1 (UTF-8, LF) as Quilla writes such a file: code page 932, CR LF.
ansi_fixture() {
  sed 's/$/\r/' "$mails/$1" | iconv -f UTF-8 -t CP932 >"$scratch/expected-$1"
  echo "$scratch/expected-$1"
}

# Where a window's pictures $1 (Linux build) and $2 (Windows) show the
# window's own colours (the bars' grey, the panels' greens): the gaps between
# the controls. Left out are the rectangles "x0,y0 x1,y1" of $3...: text in
# the system's font on those colours, and the inside of a text box, whose
# scroll bars each system's style draws in its own width. Of the pixels where
# the two differ, those in a row or column of five or more count: a control
# out of place by a pixel differs along a whole edge, while the styles'
# rounded or square corners differ in single pixels.
same_layout() {
  local linux="$1" windows="$2" shot area
  shift 2
  for shot in "$linux" "$windows"; do
    local args=(-fill '#FF00FF' -opaque '#404040' -opaque '#C0FFC0' -opaque '#80FF80'
      -fill black +opaque '#FF00FF' -fill white -opaque '#FF00FF')
    for area in "$@"; do args+=(-fill black -draw "rectangle $area"); done
    convert "$shot" "${args[@]}" "$shot.layout.png"
  done
  local differing
  differing="$(convert "$linux.layout.png" "$windows.layout.png" -compose difference -composite -threshold 50% \
    \( -clone 0 -morphology Open Rectangle:5x1 \) \( -clone 0 -morphology Open Rectangle:1x5 \) -delete 0 \
    -compose lighten -composite -format '%[fx:round(mean*w*h)]' info: 2>&1 || true)"
  [[ "$differing" == 0 ]] || {
    mkdir -p build-qtwin/mismatch
    cp "$linux" "$linux.layout.png" "$windows.layout.png" build-qtwin/mismatch/
    fail "$(basename "$windows"): $differing pixels of layout unlike the Linux build's (build-qtwin/mismatch/)"
  }
}

# The Click Post file the single export wrote into desktop folder $1, if any
# (its name holds the minute it was written).
clickpost_file() { compgen -G "$1/CLICKPOST_*_01.csv" | head -n 1 || true; }

# ---- The Linux build, in a home of its own ----------------------------------
linux_session() {
  local root="$scratch/linux"
  mkdir -p "$root/Quilla" "$root/bin" "$root/records" "$root/runtime" "$root/home/.config"
  chmod 700 "$root/runtime"
  cp build-dev/quilla/quilla "$root/Quilla/"
  # The postal code list beside it, as the Windows program is installed with
  # it: the label file splits the address after the city it gives.
  cp build-dev/quilla/quilla-postal-codes.txt "$root/Quilla/"
  cp build-dev/tests/companion/tellu_stand_in "$root/Quilla/tellu.exe"
  # shellcheck disable=SC2016 # $HOME is for the XDG settings to expand
  printf 'XDG_DESKTOP_DIR="$HOME/デスクトップ"\n' >"$root/home/.config/user-dirs.dirs"
  printf '#!/bin/sh\nprintf "%%s\\n" "$@" >> "%s/opened.log"\n' "$root" >"$root/bin/xdg-open"
  chmod +x "$root/bin/xdg-open"

  client_origin() {
    local window
    window="$(windows_titled "$1" | tail -n 1)"
    xdotool getwindowgeometry --shell "$window" | sed -n 's/^[XY]=//p' | paste -sd ' '
  }
  # shellcheck disable=SC2030 # the program's environment, for its subshell alone
  (
    cd "$root"
    export HOME="$root/home" XDG_CONFIG_HOME="$root/home/.config" XDG_DATA_HOME="$root/home/.local/share"
    export XDG_CACHE_HOME="$root/home/.cache" XDG_RUNTIME_DIR="$root/runtime" PATH="$root/bin:$PATH"
    export TELLU_RECORD="$root/records" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 LANG=C.UTF-8 LC_ALL=C.UTF-8
    exec "$root/Quilla/quilla"
  ) &
  local quilla=$!
  local data="$root/home/.local/share/Quilla"
  answer_first_start
  show_sample "$scratch/form2-linux.png"
  make_pattern
  await_file "$data/zetra.sys"
  show_order_mail "$scratch/form1-linux.png"
  click_export
  await_file "$root/opened.log"
  write_label_settings "$data"
  export_click_post
  await test -n "$(clickpost_file "$root/home/デスクトップ")"
  click_companion
  await_file "$data/velko.sys"
  await test -n "$(ls "$root/records")"
  kill "$quilla"
  wait "$quilla" || true
  same_bytes "$root/home/デスクトップ/抽出データ.csv" "$(ansi_fixture order-confirmation.csv)"
  cp "$data/zetra.sys" "$scratch/linux.zetra.sys"
  cp "$root/home/デスクトップ/抽出データ.csv" "$scratch/linux.csv"
  cp "$data/velko.sys" "$scratch/linux.velko.sys"
  cp "$(clickpost_file "$root/home/デスクトップ")" "$scratch/linux.clickpost.csv"
  [[ "$(wc -l <"$root/opened.log")" -eq 1 ]] || fail "the label file was opened: $(cat "$root/opened.log")"
  echo "Linux build: pattern, CSV and hand-off written"
}

# ---- The Windows program under Wine -----------------------------------------
wine() { "$wine_loader" "$@"; }

# What folder $1 holds must be the files named in $2 (one a line, sorted),
# no more (no installed file or subfolder) and no fewer.
only_others_left() {
  [[ -d "$1" ]] || fail "the uninstaller removed $1 with what it did not install: $(paste -sd ' ' <<<"$2")"
  local left
  left="$(cd "$1" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort)"
  [[ "$left" == "$2" ]] ||
    fail "after the uninstall $1 is not as expected (< gone, > left): $(diff <(echo "$2") <(echo "$left") |
      grep '^[<>]' | paste -sd ' ')"
}

# The uninstaller's windows: its own, whose title ends in a space, and its
# message box, titled $1 alone.
windows_titled_from() { xdotool search --onlyvisible --name "^$1" 2>/dev/null | sort -n || true; }
count_titled_from() { [[ "$(windows_titled_from "$1" | wc -l)" -eq "$2" ]]; }
# Key $2 in the newest of those windows, after a click that makes it the user's.
press_in_last() {
  xdotool mousemove --window "$(windows_titled_from "$1" | tail -n 1)" 8 8 click 1 sleep 0.3 key "$2"
}
# Enter on the last page (閉じる), until the uninstaller has gone.
close_uninstaller() {
  count_titled_from "$1" 0 && return
  press_in_last "$1" Return
  sleep 1
  count_titled_from "$1" 0
}

# What a peer wrote to report file $1 (UTF-16), as UTF-8.
report_text() { iconv -f UTF-16LE -t UTF-8 "$1"; }

# The single export asks the shell to open the desktop's CSV once it is
# written; the handler may write its report some seconds later on a busy
# machine, so each export waits for it and takes it away, and a later step
# that expects nothing opened sees only what it did itself.
shell_opened_desktop_csv() {
  await_file "$tools/opened.txt" || fail "the shell was not asked to open the CSV"
  # shellcheck disable=SC1003 # Windows' backslashes, not an escaped quote
  [[ "$(report_text "$tools/opened.txt")" == 'C:\users\'"$(basename "$user_folder")"'\Desktop\抽出データ.csv' ]] ||
    fail "the shell was asked to open $(report_text "$tools/opened.txt")"
  rm "$tools/opened.txt"
}

# shellcheck disable=SC2031 # its own environment, not the Linux program's
windows_session() {
  export WINEPREFIX="$scratch/prefix" HOME="$scratch/home"
  export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
  export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=" # no Mono or Gecko installer in a fresh prefix
  mkdir -p "$HOME"
  wine wineboot --init >/dev/null 2>&1
  "$wineserver" -w
  # A fresh prefix maps Windows' Japanese UI fonts to fonts it does not have;
  # a Japanese Windows has them. Point them at the Japanese gothic here.
  local face
  for face in "MS UI Gothic" "MS Gothic" "MS PGothic" "ＭＳ ゴシック" "ＭＳ Ｐゴシック" "Meiryo" "メイリオ" \
    "Yu Gothic UI" "Tahoma" "Segoe UI"; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d "Noto Sans CJK JP" /f >/dev/null 2>&1
  done
  # The shell's handler for .csv files records what it was asked to open
  # (registered for the machine: Wine's shell does not read the user's own).
  local tools="$WINEPREFIX/drive_c/quilla-test"
  mkdir -p "$tools"
  cp "$peer" "$tools/peer.exe"
  wine reg add 'HKCR\.csv' /ve /d QuillaTestCsv /f >/dev/null 2>&1
  wine reg add 'HKCR\QuillaTestCsv\shell\open\command' /ve \
    /d '"C:\quilla-test\peer.exe" record-open "%1"' /f >/dev/null 2>&1

  wine "$installer" /S
  "$wineserver" -w
  local user_folder
  user_folder="$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)"
  local installed="$user_folder/AppData/Local/Programs/Quilla"
  local data="$user_folder/AppData/Roaming/Quilla"
  local start_menu="$user_folder/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
  [[ -f "$installed/quilla.exe" ]] || fail "the installer put no quilla.exe into $installed"
  [[ -f "$start_menu/Quilla.lnk" ]] || fail "no Start-menu shortcut"
  [[ -f "$user_folder/Desktop/Quilla.lnk" ]] || fail "no desktop shortcut"
  cp "$peer" "$installed/tellu.exe"
  # The command line's program, before Quilla's first start makes the data folder.
  check_batch_program "$installed/quilla-batch.exe" "$data" "$scratch/batch"

  # The mail fixtures read by the installed program's libraries (GMime,
  # libgsf, Qt) and the system's code page: the same text as on Linux, and
  # the Outlook messages the tests write with libgsf read back.
  cp build-qtwin/tests/mail/mail_tests.exe "$installed/"
  (cd tests/mail/fixtures && wine "$installed/mail_tests.exe" --gtest_brief=1) ||
    fail "the mail fixtures do not read on Windows as on Linux"
  rm "$installed/mail_tests.exe"
  echo "Wine: every mail fixture gives the text it gives on Linux"

  # Whether the window state that the peer reports for the main window is
  # $1, or for the window titled $2.
  window_state_is() {
    rm -f "$tools/state"
    wine "$tools/peer.exe" window-state "${2:-$main_title}" 'C:\quilla-test\state' &&
      [[ "$(report_text "$tools/state")" == "$1" ]]
  }
  client_origin() {
    rm -f "$tools/origin"
    await wine "$tools/peer.exe" client-origin "$1" 'C:\quilla-test\origin'
    printf '%s\n' "$(report_text "$tools/origin")"
  }
  wine "$installed/quilla.exe" &
  local quilla=$!
  answer_first_start
  show_sample "$screenshots/form2-windows.png"
  make_pattern
  await_file "$data/zetra.sys"
  same_bytes "$data/zetra.sys" "$scratch/linux.zetra.sys"
  echo "Wine: zetra.sys made in the editor is the Linux build's"

  show_order_mail "$screenshots/form1-windows.png"
  # The version and the title, and the text boxes (twips 120, 1080, 4455, 1935
  # and 360, 1440, 6855, 5895) less their borders.
  same_layout "$scratch/form1-linux.png" "$screenshots/form1-windows.png" "240,0 344,20" "10,74 302,198"
  same_layout "$scratch/form2-linux.png" "$screenshots/form2-windows.png" "24,64 480,94" "26,98 478,486"
  echo "Wine: both windows' controls stand where the Linux build puts them"
  click_export
  shell_opened_desktop_csv
  local csv="$user_folder/Desktop/抽出データ.csv"
  same_bytes "$csv" "$scratch/linux.csv"
  same_bytes "$csv" "$(ansi_fixture order-confirmation.csv)"
  echo "Wine: the CSV on the desktop is the Linux build's, and the shell opened it"

  # The export picture's menu: Click Post written now, the Linux build's
  # bytes, never opened. The shell's handler that opened the CSV may hold the
  # front, and under Wine with no window manager a click on an inactive
  # window only activates it (no menu): a click into Text1 first, as a
  # user's, until the window is in front.
  click_twips "$main_title" 1200 1600
  await window_state_is "restored foreground"
  write_label_settings "$data"
  export_click_post
  local label_file
  label_file="$(clickpost_file "$user_folder/Desktop")"
  [[ -n "$label_file" ]] || fail "the export picture's menu wrote no Click Post file"
  same_bytes "$label_file" "$scratch/linux.clickpost.csv"
  [[ "$(wc -l <"$label_file")" -eq 2 ]] || fail "the Click Post file has not a header and a row"
  [[ ! -e "$tools/opened.txt" ]] || fail "the shell was asked to open $(report_text "$tools/opened.txt")"
  rm "$label_file"
  echo "Wine: the export picture's menu wrote the Linux build's Click Post file, and nothing opened it"

  # Under Wine with no window manager, the box leaves no window active, and
  # a click on an inactive window only activates it: the click a user makes
  # first, before the companion's window opens.
  click_twips "$main_title" 1200 1600
  await window_state_is "restored foreground"

  (cd "$installed" && wine tellu.exe receive 'C:\quilla-test\notice') &
  await count_is "Tellura[Orvanetアプリ]" 1
  click_companion
  await_file "$installed/obrik.txt" || fail "the companion was not started"
  await_file "$tools/notice" || fail "the companion got no notice (hand-off file: $(ls "$data"))"
  same_bytes "$data/velko.sys" "$scratch/linux.velko.sys"
  same_bytes "$data/velko.sys" "$(ansi_fixture order-confirmation.handoff.txt)"
  wine "$tools/peer.exe" find-window "$main_title" 'C:\quilla-test\main-window'
  local expected
  expected="dwData=0 cbData=6 wParam=$(report_text "$tools/main-window") bytes=31 32 33 5f 31 0 "
  [[ "$(report_text "$tools/notice")" == "$expected" ]] ||
    fail "the companion got \"$(report_text "$tools/notice")\", not \"$expected\""
  [[ "$(report_text "$installed/obrik.txt")" == *'tellu.exe" obrik|'* ||
    "$(report_text "$installed/obrik.txt")" == *'tellu.exe obrik|'* ]] ||
    fail "the companion was started as $(report_text "$installed/obrik.txt")"
  echo "Wine: the companion was started with obrik and got the notice from the main window"

  # A message copied in a Windows mail program: a virtual file on the
  # clipboard, a live data object as the mail program keeps it, pasted into
  # Text1. Its text is the order mail's, so the row is the same.
  rm "$csv"
  local message="$mails/order-confirmation.iso2022jp.eml"
  # Wine's drive Z: is the Linux root.
  wine "$tools/peer.exe" offer-virtual-file "Z:${message//\//\\}" 'C:\quilla-test\virtual' &
  local offer=$!
  await_file "$tools/virtual"
  click_twips "$main_title" 1200 1600
  keys ctrl+v
  click_export
  shell_opened_desktop_csv
  same_bytes "$csv" "$(ansi_fixture order-confirmation.csv)"
  [[ "$(report_text "$tools/virtual")" == *"FileContents lindex="* ]] ||
    fail "Quilla did not read the virtual file: $(report_text "$tools/virtual")"
  kill "$offer" 2>/dev/null || true
  echo "Wine: a mail program's message pasted as a virtual file gives the order's row (asked:" \
    "$(report_text "$tools/virtual" | grep -v '^ready' | paste -sd ';'))"

  # A second start while Quilla is minimised brings it back, restored and in front.
  # (Before the batch window opens: after it has been open and closed, the
  # minimise request was now and then not kept under Wine; the cause is not known.)
  wine "$tools/peer.exe" minimize-window "$main_title" || fail "the main window could not be minimised"
  await window_state_is "minimized"
  timeout 30 "$wine_loader" "$installed/quilla.exe" || fail "a second quilla.exe did not end at once"
  count_is "$main_title" 1 || fail "a second quilla.exe showed a window"
  await window_state_is "restored foreground"
  echo "Wine: a second quilla.exe ended at once and brought the minimised one back to the front"

  # Several messages dragged out of a mail program at once: two mails and an
  # Outlook message, virtual files of one data object, carried by a real OLE
  # drag from the mail program's list onto Text1 (the peer's second thread
  # moves the mouse with SendInput). The batch window opens with a row for
  # each; its CSV holds the three customers.
  local dragged=("ご注文 山田.eml" "ご注文 佐藤.eml" "ご注文 中村.msg") name
  cp "$mails/order-confirmation.iso2022jp.eml" "$tools/${dragged[0]}"
  cp "$mails/another-order.shiftjis-alternative.eml" "$tools/${dragged[1]}"
  sed 's/山田 太郎/中村 健一/g' "$mails/order-confirmation.mail.txt" >"$scratch/nakamura.txt"
  build-dev/tests/mail/write_outlook_message "$scratch/nakamura.txt" "ご注文の確認" shop@example.jp \
    "$tools/${dragged[2]}"
  local offered=()
  for name in "${dragged[@]}"; do offered+=("C:\\quilla-test\\$name"); done
  local x y
  read -r x y < <(client_origin "$main_title")
  # Text1 at twips 1200, 1600 of the main window's design, as the paste above.
  # The peer gives up on its own after some seconds when nothing takes the
  # drag; the timeout is for a drag that never ends, seen once under load,
  # which is to fail here rather than hold the lane.
  timeout 120 "$wine_loader" "$tools/peer.exe" drag-virtual-files $((x + 80)) $((y + 107)) \
    'C:\quilla-test\drag' "${offered[@]}" ||
    fail "the mail program's drag was not dropped: $(report_text "$tools/drag" | paste -sd ';')"
  local batch_title="Quilla -一括読み取り"
  await count_is "$batch_title" 1 || fail "the messages dragged opened no batch window"
  # ラベル用CSV, left of CSVに保存 at the foot of the window's right side
  # (960 × 600 pixels), and its menu's last entry, クリックポスト; Ctrl+S
  # writes the rows of the dialog that opens. They must be the rows the Linux
  # quilla-batch writes of the same three messages.
  local label_title="Quilla -ラベル用CSV：クリックポスト"
  read -r x y < <(client_origin "$batch_title")
  xdotool mousemove $((x + 822)) $((y + 580)) click 1
  await menu_shows
  keys Down Down Down Down Return
  await count_is "$label_title" 1 || fail "ラベル用CSV opened no label dialog"
  keys ctrl+s
  answer_box "ラベル用CSV" 1 Return
  await count_is "$label_title" 0
  label_file="$(clickpost_file "$user_folder/Desktop")"
  [[ -n "$label_file" ]] || fail "the batch window's label dialog wrote no Click Post file"
  mkdir -p "$scratch/batch-labels"
  "$linux_batch" --pattern "$data/zetra.sys" --label-settings "$data/zetra-label.sys" --format clickpost \
    --output "$scratch/batch-labels" "${dragged[@]/#/$tools/}" >/dev/null 2>&1 ||
    fail "the Linux quilla-batch did not write the three messages' labels"
  local linux_labels
  linux_labels="$(compgen -G "$scratch/batch-labels/CLICKPOST_*_01.csv")"
  # The dialog keeps the order of the batch window's rows, the command line that of its arguments.
  [[ "$(head -n 1 "$label_file")" == "$(head -n 1 "$linux_labels")" &&
    "$(tail -n +2 "$label_file" | sort)" == "$(tail -n +2 "$linux_labels" | sort)" &&
    "$(wc -l <"$label_file")" -eq 4 ]] ||
    fail "the label dialog wrote $(iconv -f CP932 -t UTF-8 "$label_file"), the Linux quilla-batch $(iconv -f CP932 -t UTF-8 "$linux_labels")"
  [[ ! -e "$tools/opened.txt" ]] || fail "the shell was asked to open $(report_text "$tools/opened.txt")"
  rm "$label_file"
  # The box left no window active (see the single export above): a click on
  # the summary line first, as a user's, until the window is in front.
  xdotool mousemove $((x + 400)) $((y + 12)) click 1
  await window_state_is "restored foreground" "$batch_title"
  echo "Wine: the batch window's ラベル用CSV wrote the three messages' Click Post rows, as the Linux quilla-batch does"

  # CSVに保存, at the foot of the window's right side.
  xdotool mousemove $((x + 920)) $((y + 580)) click 1
  await_file "$tools/opened.txt" || fail "the batch window's CSV was not written and opened"
  # The desktop is a link to the home's folder: the name's pattern, not find.
  local batch_csv
  batch_csv="$(printf '%s\n' "$user_folder"/Desktop/抽出データ_*.csv | head -n 1)"
  [[ "$(wc -l <"$batch_csv")" -eq 4 ]] || fail "the batch CSV has not a header and 3 rows: $(iconv -f CP932 -t UTF-8 "$batch_csv")"
  for name in "山田 太郎" "佐藤 花子" "中村 健一"; do
    iconv -f CP932 -t UTF-8 "$batch_csv" | grep -q "$name" || fail "the batch CSV lacks $name"
  done
  rm "$batch_csv"

  wine "$tools/peer.exe" close-window "$batch_title"
  await count_is "$batch_title" 0
  echo "Wine: three messages dragged from a mail program (two mails, an Outlook message) gave the batch" \
    "window's three rows (asked: $(report_text "$tools/drag" | grep -v '^ready' | paste -sd ';'))"

  wine "$tools/peer.exe" close-window "$main_title"
  local deadline=$((SECONDS + patience))
  while kill -0 "$quilla" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "closing the main window did not end quilla.exe"
    sleep 0.2
  done
  wait "$quilla" || fail "quilla.exe ended with status $?"
  echo "Wine: closing the main window ended the program"

  check_uninstaller
}

# The uninstaller, run from windows_session (whose installed, data and other
# folders it uses), removes the files the installer wrote (those of the zip's
# folder, and itself) and nothing else: the companion, its record and a file of
# the user's own stay, and so does the folder that holds them.
check_uninstaller() {
  printf '自分のメモ\r\n' | iconv -f UTF-8 -t CP932 >"$installed/メモ.txt"
  local installed_files others
  installed_files="$(unzip -Z1 "${installer%-setup.exe}-windows.zip" | sed -n 's|^Quilla/\(.*[^/]\)$|\1|p'; echo uninstall.exe)"
  others="$(cd "$installed" && find . -type f -printf '%P\n' | { grep -vxF "$installed_files" || true; } | LC_ALL=C sort)"
  [[ "$others" == *tellu.exe* && "$others" == *メモ.txt* ]] || fail "not beside the installed files: $others"
  # Silently: no message box may stop the uninstaller. What the session left
  # running (the mail program's offer keeps its data object for a while) ends
  # first, so that the wait is for the uninstaller alone.
  "$wineserver" -k
  wine "$installed/uninstall.exe" /S
  timeout "$patience" "$wineserver" -w || fail "the silent uninstaller did not end"
  only_others_left "$installed" "$others"
  [[ ! -e "$start_menu/Quilla.lnk" && ! -e "$user_folder/Desktop/Quilla.lnk" ]] ||
    fail "the uninstaller left a shortcut"
  [[ -f "$data/zetra.sys" ]] || fail "the uninstaller took the pattern with it"
  echo "Wine: the uninstaller removed every installed file and the shortcuts, and kept the pattern," \
    "the companion and the user's file"

  # Installed again and uninstalled by hand: the uninstaller says which folder it left.
  wine "$installer" /S
  "$wineserver" -w
  [[ -f "$installed/quilla.exe" ]] || fail "the second install put no quilla.exe into $installed"
  local uninstaller
  uninstaller="Quilla $(basename "$installer" -setup.exe | sed 's/^Quilla-//') アンインストール"
  wine "$installed/uninstall.exe" &
  await count_titled_from "$uninstaller" 1
  press_in_last "$uninstaller" Return # the confirmation page's ｱﾝｲﾝｽﾄｰﾙ
  await count_titled_from "$uninstaller" 2 || fail "no message about the folder left"
  import -window "$(windows_titled_from "$uninstaller" | tail -n 1)" "$screenshots/uninstall-folder-left.png"
  press_in_last "$uninstaller" Return
  await close_uninstaller "$uninstaller" || fail "the uninstaller's last page did not close"
  "$wineserver" -w
  only_others_left "$installed" "$others"
  echo "Wine: uninstalled by hand, it named the folder it left (build-qtwin/screenshots/uninstall-folder-left.png)"

  # With nothing else in it, the folder goes too.
  local other
  while read -r other; do rm -- "$installed/$other"; done <<<"$others"
  wine "$installer" /S
  "$wineserver" -w
  wine "$installed/uninstall.exe" /S
  timeout "$patience" "$wineserver" -w || fail "the silent uninstaller did not end"
  [[ ! -e "$installed" ]] || fail "the uninstaller left the folder with $(cd "$installed" && find . -mindepth 1)"
  echo "Wine: an install folder that held only Quilla is gone after the uninstall"
}

mkdir -p "$screenshots"
linux_session
windows_session
