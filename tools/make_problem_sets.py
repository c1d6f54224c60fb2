#!/usr/bin/env python3
"""Writes the installed problem sets, data/sets/*.ka5, from tools/problem_sets.tsv.

Each line of the table is one problem: the set's name, the sentence with the word that the
child meets as kanji written in kana inside [square brackets], and that word in kanji. The
position and the length of the word follow from the brackets, so they cannot drift from the
sentence. The files come out byte for byte as the editor saves them: code page 932, CR LF, the
index of the last problem (9), then one line per problem with the sentence and the kanji in
double quotes and the position and length in decimal.

Run it from anywhere after changing the table; the written files are committed, the table is
only their readable source:
    python3 tools/make_problem_sets.py
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLE = ROOT / "tools" / "problem_sets.tsv"
OUT = ROOT / "data" / "sets"
PROBLEMS_PER_SET = 10
WORD = re.compile(r"\[([^\[\]]+)\]")


class TableError(Exception):
    pass


def parse_problem(sentence_with_word, kanji, where):
    words = WORD.findall(sentence_with_word)
    if len(words) != 1 or sentence_with_word.count("[") != 1 or sentence_with_word.count("]") != 1:
        raise TableError(f"{where}: mark exactly one word with [ ]")
    match = WORD.search(sentence_with_word)
    sentence = sentence_with_word.replace("[", "").replace("]", "")
    if '"' in sentence or '"' in kanji:
        raise TableError(f"{where}: a double quote cannot be stored in a problem set")
    return sentence, kanji, match.start() + 1, len(words[0])


def read_table(path):
    sets = {}
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        where = f"{path.name}:{number}"
        if len(fields) != 3:
            raise TableError(f"{where}: expected set, sentence and kanji separated by tabs")
        name, sentence_with_word, kanji = fields
        sets.setdefault(name, []).append(parse_problem(sentence_with_word, kanji, where))
    return sets


def file_bytes(problems):
    lines = [str(len(problems) - 1)]
    lines += [f'"{s}","{k}",{p},{n}' for s, k, p, n in problems]
    return "".join(line + "\r\n" for line in lines).encode("cp932")


def main():
    try:
        sets = read_table(TABLE)
        for name, problems in sets.items():
            if len(problems) != PROBLEMS_PER_SET:
                raise TableError(f"set {name} has {len(problems)} problems, not {PROBLEMS_PER_SET}")
        OUT.mkdir(parents=True, exist_ok=True)
        written = set()
        for name, problems in sets.items():
            target = OUT / f"{name}.ka5"
            target.write_bytes(file_bytes(problems))
            written.add(target.name)
        # A set renamed or dropped from the table must not linger in the installed folder.
        for old in OUT.glob("*.ka5"):
            if old.name not in written:
                old.unlink()
    except (TableError, UnicodeEncodeError) as error:
        print(f"make_problem_sets: {error}", file=sys.stderr)
        return 1
    print(f"wrote {len(sets)} problem sets to {OUT}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
