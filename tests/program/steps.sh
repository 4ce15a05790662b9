# shellcheck shell=bash
# What a user does with Quilla, step by step, with the hands of xdotool: the
# same steps for every build of the program, so that their files can be
# compared byte for byte. Sourced by a lane, which defines before use:
#   client_origin TITLE   prints "x y", where the client area of the window
#                         titled TITLE begins on the screen
# and sets `patience` (seconds to wait for a window or a file).

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# The sample mail the pattern is made from, and the marks made on it: the
# field button, the line (from 0), how many characters before the value stay
# (its lead-in) and how many after it (its tail).
sample_mail="$here/order-sample.txt"
marks=(
  "10 6 7 0"  # データ１: ■ご注文番号：…
  "0 10 1 0"  # 郵便番号: 〒…
  "1 11 0 0"  # 住所１行目
  "2 12 0 0"  # 住所２行目
  "3 13 0 0"  # 住所３行目
  "4 14 4 2"  # 氏名１: お名前：… 様
  "6 15 5 0"  # TEL１: 電話番号：…
  "8 16 4 0"  # メールアドレス: メール：…
  "11 19 4 0" # データ２: 商品名：…
  "20 20 5 1" # メモ１行目: 合計金額：…円
)
# Where each field button stands in the editor, in twips (left, top, width, height).
field_buttons=(
  "7560 2040 1215 375" "7560 2400 3015 375" "7560 2760 3015 375" "7560 3120 3015 375"
  "7560 1440 1815 495" "9360 1440 1215 495" "7560 3480 1575 375" "9120 3480 1455 375"
  "7560 3840 3015 375" "7560 4200 3015 375"
  "7560 6600 615 375" "8160 6600 615 375" "8760 6600 615 375" "9360 6600 615 375" "9960 6600 615 375"
  "7560 6960 615 375" "8160 6960 615 375" "8760 6960 615 375" "9360 6960 615 375" "9960 6960 615 375"
  "7560 4680 3015 375" "7560 5040 3015 375" "7560 5400 3015 375" "7560 5760 3015 375" "7560 6120 3015 375"
)
main_title="Quilla"
editor_title="Quilla -設定"

# The visible windows titled exactly $1, oldest first.
windows_titled() {
  local pattern
  pattern="^$(printf '%s' "$1" | sed 's/[][\.*^$()+?{}|]/\\&/g')\$"
  xdotool search --onlyvisible --name "$pattern" 2>/dev/null | sort -n || true
}

# Runs "$@" until it succeeds, for at most `patience` seconds.
# shellcheck disable=SC2154 # patience is the lane's (above)
await() {
  local deadline=$((SECONDS + patience))
  until "$@"; do
    if ((SECONDS >= deadline)); then
      echo "steps: gave up waiting for: $*" >&2
      return 1
    fi
    sleep 0.2
  done
}

count_is() { [[ "$(windows_titled "$1" | wc -l)" -eq "$2" ]]; }

# A click at a point of a window's design layout, in twips (15 to a pixel),
# with mouse button $4 (default the left one).
click_twips() {
  local x y
  read -r x y < <(client_origin "$1")
  xdotool mousemove $((x + $2 / 15)) $((y + $3 / 15)) click "${4:-1}"
}

# Whether one of the program's pop-up menus shows: a window without a title
# of its own (named after the program, as its tooltips are) taller than a
# tooltip.
menu_shows() {
  local window HEIGHT=0
  # All windows: xdotool's search by name ignores case (the main window is
  # "Quilla") and reads only the old name property, which Qt leaves empty for
  # a menu on Linux.
  for window in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    [[ "$(xdotool getwindowname "$window")" == quilla ]] || continue
    eval "$(xdotool getwindowgeometry --shell "$window" | grep '^HEIGHT=')"
    ((HEIGHT > 60)) && return 0
  done
  return 1
}

keys() { xdotool key --delay 40 "$@"; }

# Puts the text of file $1 on the clipboard (CR LF line ends, as mail programs
# hand over) and pastes it into the text box of window $2 (Text1 in both windows).
paste_into() {
  sed 's/$/\r/' "$1" | xclip -selection clipboard -t UTF8_STRING -i
  click_twips "$2" 1200 2000
  keys ctrl+v
}

# Answers the message box titled $1 that has just opened over a window of the
# same title ($2 windows of that title with the box) with key $3, after a click
# on the box as a user makes it theirs.
answer_box() {
  await count_is "$1" "$2"
  xdotool mousemove --window "$(windows_titled "$1" | tail -n 1)" 8 8 click 1 sleep 0.3 key "$3"
}

# The first start without a pattern: the question, answered yes, opens the editor.
answer_first_start() {
  answer_box "$main_title" 2 y
  await count_is "$editor_title" 1
}

# A picture of the window titled $1 (its client area), into file $2.
take_shot() { import -window "$(windows_titled "$1" | tail -n 1)" "$2"; }

# The sample in the editor, as the editor's picture $1 shows it; then cleared.
show_sample() {
  paste_into "$sample_mail" "$editor_title"
  take_shot "$editor_title" "$1"
  keys ctrl+a Delete
}

# An order mail in the main window, from its top, as the main window's picture
# $1 shows it once the values are marked (a moment after the text changed).
show_order_mail() {
  paste_into "$here/../endtoend/mails/order-confirmation.mail.txt" "$main_title"
  keys ctrl+Home
  sleep 1
  take_shot "$main_title" "$1"
}

# Pastes the sample, marks its fields with the caret, the selection and the
# field buttons, and saves with the close picture.
make_pattern() {
  paste_into "$sample_mail" "$editor_title"
  local mark button line before after
  for mark in "${marks[@]}"; do
    read -r button line before after <<<"$mark"
    click_twips "$editor_title" 1200 2000
    keys ctrl+Home
    for ((i = 0; i < line; i++)); do keys Down; done
    keys Home
    for ((i = 0; i < before; i++)); do keys Right; done
    keys shift+End
    for ((i = 0; i < after; i++)); do keys shift+Left; done
    read -r left top width height <<<"${field_buttons[$button]}"
    click_twips "$editor_title" $((left + width / 2)) $((top + height / 2))
  done
  click_twips "$editor_title" 1800 360 # 閉じる
  answer_box "$editor_title" 2 y
  await count_is "$editor_title" 0
  await count_is "$main_title" 1
}

# The toolbar pictures of the main window: export (CSV) and the companion.
click_export() { click_twips "$main_title" 1080 600; }
click_companion() { click_twips "$main_title" 2625 600; }

# The shop's label settings in data folder $1, as the settings dialog saves
# them: the constants every preset requires.
write_label_settings() {
  printf '%s\r\n' "quilla-label 1" "ご依頼主名=オルヴァ商店" "ご依頼主郵便番号=100-0001" \
    "ご依頼主住所=東京都千代田区千代田1-1" "ご依頼主電話番号=03-1234-5678" "品名=雑貨" \
    "請求先顧客コード=012345678901" "運賃管理番号=01" | iconv -f UTF-8 -t CP932 >"$1/zetra-label.sys"
}

# The export picture's menu, opened with a right click: its fifth entry,
# クリックポスト, written now. The box that names the file is answered.
export_click_post() {
  click_twips "$main_title" 1080 600 3
  await menu_shows
  keys Down Down Down Down Down Return
  answer_box "CSV出力" 1 Return
}
