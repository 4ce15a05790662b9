#!/usr/bin/env bash
# Checks the batch benchmarks' tools against one another on a small mbox: the
# Python peer, whose email package is a reader independent of GMime and of
# Quilla, must read from every mail exactly the values the generator put in
# it, whatever the mail's encoding; the GMime floor must count and decode
# every mail. Also: the mbox is 7-bit, mixes the three encodings, stops near
# the size asked for, and is the same for the same seed.
#   check-batch-bench-tools.sh GENERATOR FLOOR PYTHON PEER
set -euo pipefail
generator="$1" floor="$2" python="$3" peer="$4"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

size=$((300 * 1024))
summary="$("$generator" --seed 7 --pattern "$scratch/zetra.sys" --values "$scratch/values.csv" "$scratch/orders.mbox" "$size")"
mails="${summary%% mails*}"
[ "$mails" -gt 60 ] || fail "too few mails for 300 KiB: $summary"
bytes="$(stat -c %s "$scratch/orders.mbox")"
if [ "$bytes" -lt "$size" ] || [ "$bytes" -ge $((size + 16 * 1024)) ]; then
  fail "asked for $size bytes, got $bytes"
fi
[ "$summary" = "$mails mails, $bytes bytes" ] || fail "summary does not match the file: $summary"

if LC_ALL=C grep -q '[^[:print:][:space:]]' <(tr -d '\033' <"$scratch/orders.mbox"); then
  fail "the mbox holds bytes beyond 7-bit ASCII"
fi
for type in 'charset=ISO-2022-JP' 'multipart/alternative' 'charset=Shift_JIS'; do
  count="$(grep -c "^Content-Type: .*$type" "$scratch/orders.mbox" || true)"
  [ "$count" -ge $((mails / 3)) ] || fail "$count mails of $mails with $type"
done
[ "$(grep -c '^From ' "$scratch/orders.mbox")" -eq "$mails" ] || fail "separator lines do not match the mails"

"$python" "$peer" "$scratch/orders.mbox" "$scratch/peer.csv" 2>"$scratch/peer.err"
[ "$(cat "$scratch/peer.err")" = "$mails mails, $mails with every field" ] || fail "peer: $(cat "$scratch/peer.err")"
iconv -f CP932 -t UTF-8 "$scratch/peer.csv" | cmp - "$scratch/values.csv" || fail "the peer's CSV is not the generated values"
[ "$(wc -l <"$scratch/values.csv")" -eq $((mails + 1)) ] || fail "the values file has not one row per mail"

floorSummary="$("$floor" "$scratch/orders.mbox")"
[[ "$floorSummary" == "$mails mails, $mails text parts decoded, "* ]] || fail "floor: $floorSummary"

pattern="$(iconv -f CP932 -t UTF-8 "$scratch/zetra.sys")" || fail "the pattern is not code page 932"
for marker in 郵便番号 住所１行目 住所２行目 氏名１ 氏名２ TEL１ メールアドレス データ１ データ２ 'メモ１行目（金額）'; do
  grep -qF "<--$marker-->" <<<"$pattern" || fail "the pattern lacks the marker of $marker"
done

"$generator" --seed 7 "$scratch/again.mbox" "$size" >/dev/null
cmp -s "$scratch/orders.mbox" "$scratch/again.mbox" || fail "the same seed gave another mbox"
"$generator" --seed 8 "$scratch/other.mbox" "$size" >/dev/null
! cmp -s "$scratch/orders.mbox" "$scratch/other.mbox" || fail "another seed gave the same mbox"
echo "batch bench tools: $mails mails read alike by the peer and the floor"
