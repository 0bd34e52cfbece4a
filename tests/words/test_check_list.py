"""The word list check itself: it passes a good list and names each fault.

A fixture dictionary of made-up words, some spelt with accents, a ligature
or a capital, stands in for the French one. Each case puts one fault in a
good list of a little more than the fewest words allowed, and the check must
fail and name it.

Run: python3 tests/words/test_check_list.py
"""

import itertools
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_list.py")
MINIMUM_COUNT = 1000
SKIPPED = 77  # CTest's skip code, as set in tests/CMakeLists.txt

# Dictionary spellings and the list's, sorting after the made-up words.
FOLDED = {"bxécluse": "bxecluse", "bxœuvre": "bxoeuvre", "bxÎle": "bxile"}
MADE_UP = ["b" + "".join(letters) for letters in itertools.product("abcdefghij", repeat=3)]
GOOD = MADE_UP[:MINIMUM_COUNT] + sorted(FOLDED.values())
# With an apostrophe and 13 letters, words no list may hold as they are spelt.
DICTIONARY = ["a'b", *FOLDED, *MADE_UP, "zzzzzzzzzzzzz"]


def replaced(index, *words):
    return GOOD[:index] + list(words) + GOOD[index + 1 :]


def swapped(index):
    words = list(GOOD)
    words[index], words[index + 1] = words[index + 1], words[index]
    return words


def lines(words):
    return "".join(word + "\n" for word in words).encode()


def run(list_path, dictionary):
    return subprocess.run(
        [sys.executable, CHECK, list_path, dictionary], capture_output=True, text=True, timeout=60
    )


# Each bad list as (name, content, the fault's line in the answer).
FAULTS = [
    ("accented_letter", lines(replaced(5, "baaé")), ":6: 'baaé': not only the letters a-z"),
    ("unfolded_accent", lines(replaced(1000, "bxécluse")), ": 'bxécluse': not only the letters"),
    ("unfolded_ligature", lines(replaced(1002, "bxœuvre")), ": 'bxœuvre': not only the letters"),
    ("capital", lines(replaced(5, "Baaf")), ":6: 'Baaf': not only the letters a-z"),
    ("apostrophe", lines(["a'b"] + GOOD), ":1: \"a'b\": not only the letters a-z"),
    ("three_letters", lines(["baa"] + GOOD), ":1: 'baa': 3 letters, not 4 to 12"),
    ("thirteen_letters", lines(GOOD + ["zzzzzzzzzzzzz"]), "13 letters, not 4 to 12"),
    ("not_in_dictionary", lines(replaced(5, "baaz")), ":6: 'baaz': not the accentless spelling"),
    ("unsorted_pair", lines(swapped(5)), ":7: 'baaf': out of byte order after 'baag'"),
    ("duplicate", lines(replaced(5, GOOD[5], GOOD[5])), ":7: 'baaf': duplicate of line 6"),
    ("blank_line", lines(replaced(5, GOOD[5], "")), ":7: '': blank line"),
    ("comment", lines(["# mots"] + GOOD), ":1: '# mots': not only the letters a-z"),
    ("cr_lf", lines(GOOD).replace(b"\n", b"\r\n"), ": CR LF line ends, not LF"),
    ("no_final_line_end", lines(GOOD)[:-1], ": no line end after the last line"),
    ("too_few", lines(GOOD[: MINIMUM_COUNT - 1]), f": {MINIMUM_COUNT - 1} distinct words"),
    (
        "too_few_distinct",
        lines(replaced(5, GOOD[4])[:MINIMUM_COUNT]),
        f": {MINIMUM_COUNT - 1} distinct words",
    ),
]


class CheckList(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.dictionary = os.path.join(folder.name, "french")
        with open(self.dictionary, "w", encoding="utf-8") as dictionary:
            dictionary.write("".join(word + "\n" for word in DICTIONARY))
        self.list = os.path.join(folder.name, "mots.txt")

    def check(self, content, dictionary=None):
        with open(self.list, "wb") as word_list:
            word_list.write(content)
        return run(self.list, dictionary or self.dictionary)

    def test_a_good_list_passes_with_a_summary(self):
        result = self.check(lines(GOOD))
        self.assertEqual(result.returncode, 0, result.stdout)
        summary = f"{self.list}: {len(GOOD)} words, each from {self.dictionary}\n"
        self.assertEqual(result.stdout, summary)

    def test_each_fault_is_named_and_fails(self):
        for name, content, fault in FAULTS:
            with self.subTest(name):
                result = self.check(content)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(fault, result.stdout)
                self.assertRegex(result.stdout, r"faults?\n\Z")

    def test_without_the_dictionary_it_is_skipped_saying_what_to_install(self):
        result = self.check(lines(GOOD), os.path.join(os.path.dirname(self.list), "none"))
        self.assertEqual(result.returncode, SKIPPED)
        self.assertRegex(result.stdout, r"^skipped: .*apt-get install wfrench")

    def test_a_missing_list_fails(self):
        result = run(self.list + ".none", self.dictionary)
        self.assertEqual(result.returncode, 1)
        self.assertIn("mots.txt.none", result.stdout)


if __name__ == "__main__":
    unittest.main()
