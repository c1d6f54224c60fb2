#!/usr/bin/env python3
"""Writes the stroke-count table of the writing drill as a C++ source file, from kanjidic.

kanjidic (Debian package kanjidic, /usr/share/edict/kanjidic) is EUC-JP text with one kanji a
line: the kanji, its JIS code, then blank-separated fields; an "S" field followed by digits is a
stroke count. Where a kanji has several, the first is the accepted count and the others are
common miscounts, so the first is taken. The table lists every kanji of the file, and the few
characters of answers that kanjidic leaves out, by code point, in ascending order, so that the
program finds a kanji by a binary search:

    make_stroke_counts.py KANJIDIC OUTPUT.cpp
"""

import re
from pathlib import Path

from generated_file import source_and_output, write_lines

STROKES = re.compile(r"^S(\d+)$")

# Characters written in kanji answers that kanjidic does not list, with their stroke counts:
# the iteration mark, which the stroke-order font numbers like any kanji.
NOT_IN_KANJIDIC = {"\u3005": 3}  # 々


def read_counts(path):
    counts = {}
    text = Path(path).read_bytes().decode("euc_jp")
    for number, line in enumerate(text.splitlines(), 1):
        if not line or line.startswith("#"):
            continue
        fields = line.split()
        kanji = fields[0]
        if len(kanji) != 1:
            raise SystemExit(f"{path}:{number}: '{kanji}' is not one character")
        strokes = next((int(m.group(1)) for m in map(STROKES.match, fields[2:]) if m), None)
        if strokes is None or not 0 < strokes < 256:
            raise SystemExit(f"{path}:{number}: {kanji} has no usable stroke count")
        if kanji in counts:
            raise SystemExit(f"{path}:{number}: {kanji} is listed twice")
        counts[kanji] = strokes
    if not counts:
        raise SystemExit(f"{path}: no kanji")
    return counts


def write_table(counts, path):
    entries = [f"{{0x{ord(k):04X}, {s}}}" for k, s in sorted(counts.items(), key=lambda i: ord(i[0]))]
    if any(ord(k) > 0xFFFF for k in counts):
        raise SystemExit("a kanji outside the Basic Multilingual Plane does not fit the table")
    lines = [", ".join(entries[i:i + 8]) for i in range(0, len(entries), 8)]
    out = [
        "// Made by tools/make_stroke_counts.py from kanjidic at build time.",
        '#include "stroke_count_table.h"',
        "",
        "const StrokeCountEntry strokeCountTable[] = {",
        *(f"    {line}," for line in lines),
        "};",
        f"const std::size_t strokeCountTableSize = {len(entries)};",
    ]
    write_lines(path, out)


def main():
    kanjidic, output = source_and_output(__doc__, "kanjidic")
    counts = read_counts(kanjidic)
    for character, strokes in NOT_IN_KANJIDIC.items():
        counts.setdefault(character, strokes)
    write_table(counts, output)


if __name__ == "__main__":
    main()
