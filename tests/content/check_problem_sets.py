#!/usr/bin/env python3
"""Checks the problem sets installed with the program against two independent dictionaries.

  Coverage  the sets together drill every kanji that kanjidic lists for the fifth school year,
            obey the editor's limits, and use no kanji of a later year around the word.
  Readings  the sentence as the reading drill shows it (the kana word replaced by its kanji),
            read by the morphological analyser MeCab with the IPA dictionary, sounds exactly
            like the stored sentence read in kana.

Usage: check_problem_sets.py --sets DIR [--kanjidic FILE] [--mecab-dic DIR] [Coverage|Readings]

Both dictionaries come from Debian packages (kanjidic, mecab and mecab-ipadic-utf8) that the
project's install step puts on every machine, so a missing one is a failure, not a skip.
"""

import argparse
import pathlib
import re
import shutil
import subprocess
import sys
import unittest

SETS = None
KANJIDIC = pathlib.Path("/usr/share/edict/kanjidic")
MECAB_DIC = pathlib.Path("/var/lib/mecab/dic/ipadic-utf8")

# The 75 kana of the reading drill's keyboard: every reading must be typeable with them.
KEYBOARD_KANA = set(
    "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん"
    "がぎぐげござじずぜぞだぢづでどばびぶべぼ"
    "ぱぴぷぺぽ"
    "ゃゅょっ"
)
PUNCTUATION = set("。、")

# Problems whose reading the analyser gets plainly wrong, each reviewed by hand:
# (set name, problem number from 1) -> why the stored reading is right all the same.
# Every entry must still name a problem that the analyser misreads, so none outlives its cause.
REVIEWED_EXCEPTIONS = {}

PROBLEM_LINE = re.compile(r'"([^"]*)","([^"]*)",(\d+),(\d+)')


def is_kanji(c):
    return "\u4e00" <= c <= "\u9fff" or c == "々"


def is_hiragana(c):
    return "\u3041" <= c <= "\u3096"


def is_katakana(c):
    return "\u30a1" <= c <= "\u30fa" or c == "ー"


def to_hiragana(text):
    return "".join(chr(ord(c) - 0x60) if "\u30a1" <= c <= "\u30f6" else c for c in text)


class ProblemSet:
    def __init__(self, path):
        self.path = path
        self.name = path.stem
        self.raw = path.read_bytes()
        self.text = self.raw.decode("cp932")
        lines = self.text.split("\r\n")
        self.count_line = lines[0]
        self.problems = []
        for line in lines[1:]:
            match = PROBLEM_LINE.fullmatch(line)
            if match:
                sentence, answer, position, length = match.groups()
                self.problems.append(Problem(self.name, len(self.problems) + 1, sentence,
                                             answer, int(position), int(length)))

    def editor_bytes(self):
        """The bytes that the editor writes for the problems read from this file."""
        lines = [str(len(self.problems) - 1)]
        lines += [f'"{p.sentence}","{p.answer}",{p.position},{p.length}' for p in self.problems]
        return "".join(line + "\r\n" for line in lines).encode("cp932")


class Problem:
    def __init__(self, set_name, number, sentence, answer, position, length):
        self.set_name = set_name
        self.number = number
        self.sentence = sentence
        self.answer = answer
        self.position = position
        self.length = length

    @property
    def label(self):
        return f"{self.set_name} problem {self.number} {self.sentence}"

    @property
    def head(self):
        return self.sentence[: self.position - 1]

    @property
    def word(self):
        return self.sentence[self.position - 1 : self.position - 1 + self.length]

    @property
    def tail(self):
        return self.sentence[self.position - 1 + self.length :]

    @property
    def shown(self):
        """The sentence as the reading drill shows it."""
        return self.head + self.answer + self.tail


def load_sets():
    paths = sorted(SETS.glob("*.ka5"))
    return [ProblemSet(p) for p in paths]


def all_problems(sets):
    return [p for s in sets for p in s.problems]


class Kanjidic:
    """Grades and readings of the kanji, from the kanjidic file (EUC-JP)."""

    def __init__(self, path):
        self.grade = {}
        self.readings = {}
        with open(path, encoding="euc-jp") as lines:
            for line in lines:
                if line.startswith("#"):
                    continue
                fields = line.split()
                kanji, readings = fields[0], set()
                for field in fields[1:]:
                    if field.startswith("{") or field in ("T1", "T2"):
                        break  # meanings, name readings and radical names follow
                    if re.fullmatch(r"G\d+", field):
                        self.grade[kanji] = int(field[1:])
                    elif all(is_katakana(c) or is_hiragana(c) or c in ".-" for c in field):
                        readings.update(self._forms(to_hiragana(field.replace("-", ""))))
                self.readings[kanji] = readings

    @staticmethod
    def _forms(reading):
        """A reading as it may sound in a word: with or without its okurigana, with the first
        sound voiced (本 in 三本) and with the last one doubled (学 in 学校)."""
        stem = reading.split(".")[0]
        bases = {stem, reading.replace(".", "")}
        voiced = str.maketrans("かきくけこさしすせそたちつてとはひふへほ",
                               "がぎぐげござじずぜぞだぢづでどばびぶべぼ")
        half_voiced = str.maketrans("はひふへほ", "ぱぴぷぺぽ")
        forms = set()
        for base in bases:
            if not base:
                continue
            starts = {base, base[0].translate(voiced) + base[1:], base[0].translate(half_voiced) + base[1:]}
            for form in starts:
                forms.add(form)
                if form[-1] in "つくちき" and len(form) > 1:
                    forms.add(form[:-1] + "っ")
        return forms

    def grade_five(self):
        return {k for k, g in self.grade.items() if g == 5}


def open_kanjidic():
    return Kanjidic(KANJIDIC)


def read_with_mecab(sentences):
    """MeCab's reading of each sentence, in hiragana, and its words for the failure message."""
    result = subprocess.run(
        ["mecab", "-d", str(MECAB_DIC)],
        input="".join(s + "\n" for s in sentences),
        capture_output=True, text=True, encoding="utf-8", check=True)
    readings, words, current = [], [], []
    for line in result.stdout.split("\n"):
        if line == "EOS":
            readings.append(to_hiragana("".join(r for _, r in current)))
            words.append(" ".join(f"{s}/{to_hiragana(r)}" for s, r in current))
            current = []
        elif line:
            surface, features = line.split("\t", 1)
            fields = features.split(",")
            # Words that the dictionary does not know carry no reading: they read as written.
            reading = fields[7] if len(fields) > 7 and fields[7] != "*" else surface
            current.append((surface, reading))
    if len(readings) != len(sentences):
        raise RuntimeError("mecab returned a different number of sentences")
    return readings, words


def stored_reading_pattern(problem, kanjidic):
    """The stored sentence read in kana: its kana as written (katakana as hiragana), the kana
    word as written, and each other kanji as one of its readings in kanjidic."""
    parts = []
    for c in problem.head + "\0" + problem.tail:
        if c == "\0":
            parts.append("(" + re.escape(problem.word) + ")")
        elif is_kanji(c):
            forms = sorted(kanjidic.readings.get(c, ()), key=len, reverse=True)
            parts.append("(?:" + "|".join(map(re.escape, forms)) + ")" if forms else "(?!)")
        else:
            parts.append(re.escape(to_hiragana(c)))
    return re.compile("".join(parts))


class Coverage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.kanjidic = open_kanjidic()
        cls.sets = load_sets()

    def test_sets_are_installed(self):
        self.assertTrue(self.sets, f"no problem set in {SETS}")

    def test_files_are_written_as_the_editor_writes_them(self):
        for problem_set in self.sets:
            with self.subTest(problem_set.name):
                self.assertEqual(problem_set.count_line, "9")
                self.assertEqual(len(problem_set.problems), 10)
                self.assertEqual(problem_set.raw, problem_set.editor_bytes())

    def test_set_names_are_short_and_distinct(self):
        for problem_set in self.sets:
            with self.subTest(problem_set.name):
                problem_set.name.encode("cp932")
                self.assertLessEqual(len(problem_set.name), 10)
        folded = [s.name.casefold() for s in self.sets]
        self.assertEqual(len(folded), len(set(folded)))

    def test_every_problem_keeps_the_editors_limits(self):
        for problem in all_problems(self.sets):
            with self.subTest(problem.label):
                self.assertLessEqual(len(problem.sentence), 10)
                self.assertIn(len(problem.answer), (1, 2))
                self.assertTrue(1 <= problem.position <= 9, problem.position)
                self.assertTrue(1 <= problem.length <= 9, problem.length)
                self.assertLessEqual(problem.position + problem.length - 1, len(problem.sentence))

    def test_the_word_is_typeable_on_the_kana_keyboard(self):
        for problem in all_problems(self.sets):
            with self.subTest(problem.label):
                off_keyboard = [c for c in problem.word if c not in KEYBOARD_KANA]
                self.assertTrue(problem.word)
                self.assertEqual(off_keyboard, [], problem.word)

    def test_answers_are_kanji_of_the_fifth_year(self):
        for problem in all_problems(self.sets):
            with self.subTest(problem.label):
                other = [c for c in problem.answer if self.kanjidic.grade.get(c) != 5]
                self.assertEqual(other, [], problem.answer)

    def test_the_rest_of_the_sentence_is_earlier_kanji_or_kana(self):
        for problem in all_problems(self.sets):
            with self.subTest(problem.label):
                rest = problem.head + problem.tail
                later = [c for c in rest if is_kanji(c) and self.kanjidic.grade.get(c, 99) > 4]
                other = [c for c in rest
                         if not (is_kanji(c) or is_hiragana(c) or is_katakana(c) or c in PUNCTUATION)]
                self.assertEqual(later, [])
                self.assertEqual(other, [])

    def test_every_kanji_of_the_fifth_year_is_drilled(self):
        drilled = {c for p in all_problems(self.sets) for c in p.answer}
        grade_five = self.kanjidic.grade_five()
        print(f"kanjidic lists {len(grade_five)} kanji of the fifth year; "
              f"{len(self.sets)} sets drill {len(drilled & grade_five)} of them",
              file=sys.stderr)
        self.assertTrue(grade_five, "kanjidic lists no kanji of the fifth year")
        missing = "".join(sorted(grade_five - drilled))
        if missing:
            self.fail(f"kanji of the fifth year that no set drills: {missing}")


class Readings(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.kanjidic = open_kanjidic()
        cls.problems = all_problems(load_sets())
        cls.readings, cls.words = read_with_mecab([p.shown for p in cls.problems])

    def test_the_shown_sentence_reads_as_the_stored_one(self):
        self.assertTrue(self.problems)
        for problem, reading, words in zip(self.problems, self.readings, self.words):
            with self.subTest(problem.label):
                pattern = stored_reading_pattern(problem, self.kanjidic)
                reads_right = pattern.fullmatch(reading) is not None
                key = (problem.set_name, problem.number)
                if key in REVIEWED_EXCEPTIONS:
                    self.assertFalse(reads_right, f"exception no longer needed: {key}")
                else:
                    self.assertTrue(reads_right,
                                    f"{problem.shown} reads {reading} ({words}), "
                                    f"expected the word {problem.word} in {problem.sentence}")

    def test_every_reviewed_exception_names_a_problem(self):
        names = {(p.set_name, p.number) for p in self.problems}
        for key, reason in REVIEWED_EXCEPTIONS.items():
            with self.subTest(key):
                self.assertIn(key, names)
                self.assertTrue(reason.strip())


def main():
    global SETS, KANJIDIC, MECAB_DIC
    parser = argparse.ArgumentParser()
    parser.add_argument("--sets", required=True, type=pathlib.Path)
    parser.add_argument("--kanjidic", type=pathlib.Path, default=KANJIDIC)
    parser.add_argument("--mecab-dic", type=pathlib.Path, default=MECAB_DIC)
    options, rest = parser.parse_known_args()
    SETS, KANJIDIC, MECAB_DIC = options.sets, options.kanjidic, options.mecab_dic

    missing = []
    if not KANJIDIC.is_file():
        missing.append(f"{KANJIDIC} (Debian package kanjidic)")
    if not shutil.which("mecab"):
        missing.append("mecab (Debian package mecab)")
    if not (MECAB_DIC / "sys.dic").is_file():
        missing.append(f"{MECAB_DIC} (Debian package mecab-ipadic-utf8)")
    if missing:
        print("missing: " + "; ".join(missing) + " -- run scripts/install-deps", file=sys.stderr)
        return 1
    program = unittest.main(argv=[sys.argv[0]] + rest, exit=False, verbosity=1)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
