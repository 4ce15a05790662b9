#!/usr/bin/env bash
# Retakes the screenshots of the windows for the manual and docs/: runs the
# built program under Xvfb with a temporary HOME holding a sample pattern and
# the shop's label settings, pastes a sample mail, a folder of orders and, in
# the editor, three mails of one form of tests/proposal/forms, and captures
# each window with ImageMagick's import.
# Usage: scripts/take-screenshots.sh [path/to/quilla]   (default build/quilla/quilla)
set -euo pipefail
cd "$(dirname "$0")/.."

program="$(realpath "${1:-build/quilla/quilla}")"
out="$PWD/docs/screenshots"

# Wide enough for the proposal's list to stand to the right of the centred editor.
if [ -z "${QUILLA_SCREENSHOT_DISPLAY:-}" ]; then
  exec env QUILLA_SCREENSHOT_DISPLAY=1 xvfb-run -a -s "-noreset -screen 0 1440x900x24 -dpi 96" "$0" "$program"
fi

# A home of a fixed name, since the label dialog shows the mails' paths.
home="${TMPDIR:-/tmp}/quilla-screenshots"
mkdir "$home" || { echo "$home is in the way; remove it first" >&2; exit 1; }
trap 'kill "${quilla_pid:-0}" 2>/dev/null || true; rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
  XDG_RUNTIME_DIR="$home/runtime" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1
data="$XDG_DATA_HOME/$(basename "$(dirname "$program")")"
mkdir -p "$data" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# The sample pattern, stored as the editor stores it: "::>" marks, CR LF, code page 932.
sed -e 's/^/::>/' -e 's/$/\r/' docs/sample-pattern.txt | iconv -f UTF-8 -t CP932 > "$data/zetra.sys"
# The shop's constants, so that a label file asks for none of them first.
printf '%s\r\n' 'quilla-label 1' 'ご依頼主名=サンプル雑貨店' 'ご依頼主郵便番号=100-0005' \
  'ご依頼主住所=東京都千代田区丸の内1-1-1' 'ご依頼主電話番号=03-5555-0000' '品名=雑貨' \
  '請求先顧客コード=012345678901' '運賃管理番号=01' | iconv -f UTF-8 -t CP932 > "$data/zetra-label.sys"

"$program" &
quilla_pid=$!
main="$(xdotool search --sync --onlyvisible --name '^Quilla$' | head -n1)"
sleep 1

# Paste the sample mail into Text1 (left 120, top 1080 twips: 8, 72 pixels).
xclip -selection clipboard -in docs/sample-mail.txt
xdotool mousemove --window "$main" 40 100 click 1 key ctrl+v ctrl+Home
sleep 0.5
xdotool mousemove --window "$main" 150 40 # over the hand-off picture: the highlight shows
sleep 0.5
import -window "$main" "$out/form1.png"

# The settings picture Image1(2) (left 4440, top 240 twips) opens the editor.
# The batch window: a folder of orders copied in a file manager and pasted on
# the text box; the sample, two more customers, one order sent twice, and one
# with a line added above the fields, which needs a look.
mails="$home/orders"
mkdir -p "$mails"
order() { # FILE MESSAGE-ID SED-SCRIPT
  { printf 'From: shop@example.com\r\nSubject: order\r\nMessage-ID: <%s>\r\n' "$2"
    printf 'MIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\n\r\n'
    sed -e "$3" -e 's/$/\r/' docs/sample-mail.txt; } > "$mails/$1"
}
# Each with a postal code of its address, as the label files check them.
tokyo='s/123-4567/100-0005/'
osaka='s/123-4567/530-0001/; s/東京都千代田区丸の内/大阪府大阪市北区梅田/'
order 01.eml 1@example.com "$tokyo"
order 02.eml 2@example.com "s/山田太郎/佐藤花子/; $osaka; s/5000円/3200円/"
order 03.eml 3@example.com "s/山田太郎/鈴木一郎/; $tokyo; s/■ご注文者/■ご注文者\n（ギフト包装あり）/"
order 04.eml 2@example.com "s/山田太郎/佐藤花子/; $osaka; s/5000円/3200円/"
order 05.eml 5@example.com "s/山田太郎/高橋美咲/; $tokyo; s/03-1234-5678/092-456-7890/; s/丸の内1-2-3/丸の内1-2-3 メゾン丸の内イーストタワー2801号室/"
printf 'file://%s\r\n' "$mails" | xclip -selection clipboard -t text/uri-list -in
xdotool mousemove --window "$main" 40 100 click 1 key ctrl+v
batch="$(xdotool search --sync --onlyvisible --name '^Quilla -一括読み取り$' | head -n1)"
sleep 1.5
import -window "$batch" "$out/batch.png"

# A click with mouse button $4 at $2, $3 in window $1 opens a menu; keys $5
# pick an entry, which opens the window titled $6 (a regular expression):
# its picture goes into file $7, and Escape closes it.
shoot_from_menu() {
  xdotool mousemove --window "$1" "$2" "$3" click "$4"
  sleep 0.5
  # shellcheck disable=SC2086 # the keys, one word each
  xdotool key $5
  local window
  window="$(xdotool search --sync --onlyvisible --name "$6" | head -n1)"
  sleep 1
  import -window "$window" "$7"
  xdotool key Escape
  sleep 0.5
}

# ラベル用CSV (at the foot, left of CSVに保存) and its first preset, B2クラウド.
shoot_from_menu "$batch" 830 576 1 "Down Return" '^Quilla -ラベル用CSV' "$out/labels.png"
xdotool key --window "$batch" Escape
xdotool windowclose "$batch" 2>/dev/null || true
sleep 0.5

# The export picture Image1(8) (left 720, top 240 twips)'s right-click menu,
# its last entry: ラベルの設定….
shoot_from_menu "$main" 72 40 3 "Up Return" '^Quilla -ラベルの設定$' "$out/label-settings.png"

xdotool mousemove --window "$main" 320 40 click 1
editor="$(xdotool search --sync --onlyvisible --name '^Quilla -設定$' | head -n1)"
sleep 1
import -window "$editor" "$out/form2.png"

# Three mails of one form pasted on the editor's Text1 (left 360, top 1440
# twips): the proposal in the box, its list in a window to the right; both in
# one picture, with the gap between them white.
form=tests/proposal/forms/02-new-order-notice
printf 'file://%s\r\n' "$PWD/$form/mail1.txt" "$PWD/$form/mail2.txt" "$PWD/$form/mail3.txt" |
  xclip -selection clipboard -t text/uri-list -in
xdotool mousemove --window "$editor" 200 250 click 1 key ctrl+v ctrl+Home
panel="$(xdotool search --sync --onlyvisible --name '^提案された項目$' | head -n1)"
sleep 1
import -window "$editor" "$home/editor.png"
import -window "$panel" "$home/panel.png"
convert "$home/editor.png" \( "$home/panel.png" -background white -splice 8x0 \) +append \
  -define png:exclude-chunks=date,time "$out/proposal.png"
echo "Wrote form1.png, batch.png, labels.png, label-settings.png, form2.png and proposal.png in $out"
