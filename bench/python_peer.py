#!/usr/bin/env python3
"""The Python peer of the batch benchmarks (scripts/bench-batch.sh).

Does quilla-batch's job with Python's standard library alone, as a shop's own
script would: streams the mbox, parses each mail with the email package's
modern API (policy.default), takes its text with get_body(('plain', 'html'))
and get_content(), finds each field of the benchmarks' order form by its
label with a regular expression, and writes one CSV row per mail (code page
932, CR LF). Reports the number of mails, and of mails with every field found,
on standard error.

    python_peer.py MBOX OUTPUT.csv
"""

import csv
import email
import html
import re
import sys
from email import policy

# The form's fields (bench/OrderMail.cpp), in the order of the CSV's columns.
FIELDS = [
    ("郵便番号", re.compile(r"^郵便番号：(.*)$", re.M)),
    ("住所１行目", re.compile(r"^ご住所：(.*)$", re.M)),
    ("住所２行目", re.compile(r"^建物名：(.*)$", re.M)),
    ("氏名１", re.compile(r"^お名前：(.*) 様$", re.M)),
    ("氏名２", re.compile(r"^フリガナ：(.*) 様$", re.M)),
    ("TEL１", re.compile(r"^電話番号：(.*)$", re.M)),
    ("メールアドレス", re.compile(r"^メール：(.*)$", re.M)),
    ("データ１", re.compile(r"^■ご注文番号：(.*)$", re.M)),
    ("データ２", re.compile(r"^■ご注文日時：(.*)$", re.M)),
    ("メモ１行目（金額）", re.compile(r"^合計金額：(.*)円$", re.M)),
]

TAG = re.compile(r"<[^>]*>")


def mbox_messages(path):
    """The bytes of each mail of the mbox at `path`, read a line at a time."""
    lines = []
    with open(path, "rb") as mbox:
        for line in mbox:
            if line.startswith(b"From "):
                if lines:
                    yield b"".join(lines)
                lines = []
                continue
            if line.startswith(b">From "):
                line = line[1:]
            lines.append(line)
    if lines:
        yield b"".join(lines)


def text_of(message):
    body = message.get_body(("plain", "html"))
    if body is None:
        return ""
    text = body.get_content()
    if body.get_content_subtype() == "html":
        text = html.unescape(TAG.sub("", text.replace("<br>", "\n")))
    return text.replace("\r\n", "\n")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: python_peer.py MBOX OUTPUT.csv")
    mails = 0
    complete = 0
    with open(sys.argv[2], "w", encoding="cp932", errors="replace", newline="") as output:
        writer = csv.writer(output, lineterminator="\r\n")
        writer.writerow([name for name, _ in FIELDS])
        for raw in mbox_messages(sys.argv[1]):
            message = email.message_from_bytes(raw, policy=policy.default)
            text = text_of(message)
            row = []
            for _, pattern in FIELDS:
                found = pattern.search(text)
                row.append(found.group(1) if found else "")
            mails += 1
            complete += all(row)
            writer.writerow(row)
    print(f"{mails} mails, {complete} with every field", file=sys.stderr)


if __name__ == "__main__":
    main()
