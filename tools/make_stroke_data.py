#!/usr/bin/env python3
"""Writes the stroke data of the writing drill's stroke check, from KanjiVG's data in kanjidraw.

The Debian package python3-kanjidraw ships kanjidraw/data.json, derived from KanjiVG (CC BY-SA
3.0): a JSON object whose keys are stroke counts ("1", "2", ...), each an object from a kanji to
its strokes in drawing order, each stroke [x1, y1, x2, y2], its start and end point on a 0-255
box. Only that data file is read, never the package's code. The output is a UTF-8 text file of
the program's own, installed beside the program's data and under the data's own licence:

    manapon-kakijyun 1
    # comment lines (where the data comes from, its licence)
    川<TAB>63 60 40 196 125 55 128 177 200 36 204 221

one kanji a line in ascending order of code point, four numbers per stroke.

    make_stroke_data.py DATA.json OUTPUT.txt
"""

import json
from pathlib import Path

from generated_file import source_and_output, write_lines

MAGIC = "manapon-kakijyun 1"
# Far beyond any kanji (the most in the data is in the 30s); the program refuses more.
MOST_STROKES = 64

HEADER = [
    "# The start and end point of every stroke of each kanji, in drawing order, on a 0-255 box.",
    "# Taken from the stroke data of kanjidraw (Debian package python3-kanjidraw,",
    "# kanjidraw/data.json), derived from KanjiVG (https://kanjivg.tagaini.net).",
    "# Copyright (C) 2017 Ulrich Apel; 2021 FC Stegerman.",
    "# Licensed under the Creative Commons Attribution-Share Alike 3.0 licence:",
    "# https://creativecommons.org/licenses/by-sa/3.0/",
    "# This file is not part of the program's GPL code; it is distributed under that licence.",
]


def read_strokes(path):
    data = json.loads(Path(path).read_text(encoding="utf-8"))
    kanji = {}
    for count, entries in data.items():
        for character, strokes in entries.items():
            if len(character) != 1:
                raise SystemExit(f"{path}: '{character}' is not one character")
            if len(strokes) != int(count) or not 0 < len(strokes) <= MOST_STROKES:
                raise SystemExit(f"{path}: {character} has {len(strokes)} strokes under {count}")
            for stroke in strokes:
                if len(stroke) != 4 or not all(isinstance(v, int) and 0 <= v <= 255
                                                for v in stroke):
                    raise SystemExit(f"{path}: {character} has a stroke {stroke}")
            if character in kanji:
                raise SystemExit(f"{path}: {character} is listed twice")
            kanji[character] = strokes
    if not kanji:
        raise SystemExit(f"{path}: no kanji")
    return kanji


def main():
    source, output = source_and_output(__doc__, "python3-kanjidraw")
    kanji = read_strokes(source)
    lines = [MAGIC, *HEADER]
    for character in sorted(kanji, key=ord):
        numbers = " ".join(str(v) for stroke in kanji[character] for v in stroke)
        lines.append(f"{character}\t{numbers}")
    write_lines(output, lines)


if __name__ == "__main__":
    main()
