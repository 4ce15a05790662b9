#!/usr/bin/env python3
"""Writes Quilla's postal code list from SKK's postal code dictionaries.

The sources are SKK-JISYO.zipcode (a code per line with its places,
"1000001 /東京都千代田区千代田/") and SKK-JISYO.office.zipcode (the large
offices' own codes, "1008111 /name @ 東京都千代田区千代田１−１/"), in
EUC-JIS-2004, from Japan Post's list. Their entries name prefecture, city and
town in one run of text; the city is told apart by the list's own entries
for a city alone (Japan Post's "以下に掲載がない場合", which the dictionary
writes as the prefecture and the city without a town).

The list written is UTF-8 text:
    quilla-postal-codes 1
    2022-05-04                     the sources' date (their Time-stamp line)
    北海道<TAB>札幌市北区<TAB>10000,10,1,...
one line per prefecture and city, with its codes in ascending order: the
first as a number, each further one as its distance from the one before.
"""
import datetime
import re
import sys

PREFECTURES = (
    "北海道 青森県 岩手県 宮城県 秋田県 山形県 福島県 茨城県 栃木県 群馬県 埼玉県 千葉県 東京都 神奈川県 "
    "新潟県 富山県 石川県 福井県 山梨県 長野県 岐阜県 静岡県 愛知県 三重県 滋賀県 京都府 大阪府 兵庫県 "
    "奈良県 和歌山県 鳥取県 島根県 岡山県 広島県 山口県 徳島県 香川県 愛媛県 高知県 福岡県 佐賀県 長崎県 "
    "熊本県 大分県 宮崎県 鹿児島県 沖縄県"
).split()
CITY_ENDINGS = "市区町村"


def read_entries(path):
    """The dictionary's entries as (code, [value, ...]) and its date."""
    with open(path, encoding="euc_jis_2004") as source:
        text = source.read()
    stamp = re.search(r"Time-stamp: <(\d{1,2} \w{3} \d{4})>", text)
    if not stamp:
        sys.exit(f"{path}: no Time-stamp line")
    date = datetime.datetime.strptime(stamp.group(1), "%d %b %Y").date()
    entries = []
    for line in text.splitlines():
        if line.startswith(";;") or not line.strip():
            continue
        match = re.fullmatch(r"(\d{7}) /(.*)/", line)
        if not match:
            sys.exit(f"{path}: a line not of the known form: {line}")
        entries.append((int(match.group(1)), match.group(2).split("/")))
    return entries, date


def prefecture_of(place):
    return next((name for name in PREFECTURES if place.startswith(name)), None)


def longest_start(text, places):
    """The longest of `places` that `text` starts with, or None."""
    return next((text[:end] for end in range(len(text), 0, -1) if text[:end] in places), None)


def city_places(entries):
    """Every place that is a prefecture and a city alone."""
    cities = set()
    for code, values in entries:
        for value in values:
            if code % 100 == 0 and value[-1] in CITY_ENDINGS and prefecture_of(value):
                cities.add(value)
    # A city of one code has no entry without a town: its one entry is the city.
    for _, values in entries:
        for value in values:
            if value[-1] in CITY_ENDINGS and prefecture_of(value) and not longest_start(value, cities):
                cities.add(value)
    return cities


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: PostalCodeList.py SKK-JISYO.zipcode SKK-JISYO.office.zipcode OUTPUT")
    places, date = read_entries(sys.argv[1])
    offices, _ = read_entries(sys.argv[2])
    cities = city_places(places)
    codes = {}
    for code, values in places:
        for value in values:
            city = longest_start(value, cities)
            if not city:
                sys.exit(f"{sys.argv[1]}: {code:07d} {value}: no city of the list")
            codes.setdefault(city, set()).add(code)
    for code, values in offices:
        # "name @ address": an office whose address names no city of the list
        # (a spelling of its own) is left out, as a code the list lacks.
        city = longest_start(values[0].rpartition(" @ ")[2], cities)
        if city:
            codes.setdefault(city, set()).add(code)

    lines = ["quilla-postal-codes 1", date.isoformat()]
    for city in sorted(codes):
        prefecture = prefecture_of(city)
        ordered = sorted(codes[city])
        steps = [ordered[0]] + [later - earlier for earlier, later in zip(ordered, ordered[1:])]
        lines.append(f"{prefecture}\t{city[len(prefecture):]}\t{','.join(map(str, steps))}")
    with open(sys.argv[3], "w", encoding="utf-8", newline="\n") as output:
        output.write("\n".join(lines) + "\n")


main()
