"""The schedule of the words of the days, as it is kept and as it is built.

tools/schedule-new-words.py gives a day to each word of a list that has
none, only ever after the last day, the same days on every run; the build
(cmake/daily_words.cmake) takes a schedule of words of the list, each once,
and refuses one whose word has left the list or comes twice, naming the day.
Each case runs on a list and a schedule of its own.

Run: python3 tests/words/test_schedule.py CMAKE
"""

import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOL = os.path.join(ROOT, "tools", "schedule-new-words.py")
BUILD_STEP = os.path.join(ROOT, "cmake", "daily_words.cmake")
CMAKE = "cmake"

WORDS = [f"mot{a}{b}" for a in "abcdefghij" for b in "abcdefghij"]


class Schedule(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.list = os.path.join(folder.name, "mots.txt")
        self.schedule = os.path.join(folder.name, "mots-du-jour.txt")
        self.output = os.path.join(folder.name, "daily_words.cpp")

    def write_list(self, words, header="# une liste\n\n"):
        with open(self.list, "w", encoding="ascii", newline="\n") as word_list:
            word_list.write(header + "".join(word + "\n" for word in sorted(words)))

    def write_schedule(self, days):
        with open(self.schedule, "w", encoding="ascii", newline="\n") as schedule:
            schedule.write("".join(day + "\n" for day in days))

    def days(self):
        with open(self.schedule, encoding="ascii") as schedule:
            return schedule.read().splitlines()

    def extend(self):
        return subprocess.run(
            [sys.executable, TOOL, self.list, self.schedule],
            capture_output=True,
            text=True,
            timeout=60,
            check=True,
        ).stdout

    def build(self):
        return subprocess.run(
            [
                CMAKE,
                f"-DLIST={self.list}",
                f"-DSCHEDULE={self.schedule}",
                f"-DOUTPUT={self.output}",
                "-P",
                BUILD_STEP,
            ],
            capture_output=True,
            text=True,
            timeout=60,
        )

    def test_every_word_gets_one_day_shuffled_and_a_second_run_adds_none(self):
        self.write_list(WORDS)
        self.extend()
        days = self.days()
        self.assertEqual(sorted(days), WORDS)
        self.assertNotEqual(days, WORDS)
        self.assertIn("every word", self.extend())
        self.assertEqual(self.days(), days)

    def test_the_same_list_gets_the_same_days_on_every_run(self):
        self.write_list(WORDS)
        self.extend()
        first = self.days()
        os.remove(self.schedule)
        self.extend()
        self.assertEqual(self.days(), first)

    def test_words_added_to_the_list_come_after_the_last_day_which_all_keep_theirs(self):
        self.write_list(WORDS[:60])
        self.extend()
        before = self.days()
        self.write_list(WORDS)
        self.extend()
        after = self.days()
        self.assertEqual(after[: len(before)], before)
        self.assertEqual(sorted(after[len(before) :]), WORDS[60:])

    def test_the_build_takes_a_schedule_of_words_of_the_list_each_once(self):
        self.write_list(WORDS)
        self.write_schedule(["motjj", "motaa", "motab"])
        built = self.build()
        self.assertEqual(built.returncode, 0, built.stderr)
        with open(self.output, encoding="ascii") as source:
            # Each day as its word's place in the list, comments left out.
            self.assertIn("99, 0, 1,", source.read())

    def test_the_build_refuses_a_word_out_of_the_list_a_word_twice_and_a_blank_line(self):
        self.write_list(WORDS)
        cases = [
            (["motaa", "motzz"], "mots-du-jour.txt:2: 'motzz' is not in"),
            (["motaa", "motab", "motaa"], "mots-du-jour.txt:3: 'motaa' is already the word of day 1"),
            (["motaa", "", "motab"], "mots-du-jour.txt:2: one word of the list a line"),
            (["motaa", "# un jour", "motab"], "mots-du-jour.txt:2: one word of the list a line"),
            ([], "no day has a word"),
        ]
        for days, fault in cases:
            with self.subTest(days=days):
                self.write_schedule(days)
                built = self.build()
                self.assertNotEqual(built.returncode, 0)
                self.assertIn(fault, " ".join(built.stderr.split()))


if __name__ == "__main__":
    if len(sys.argv) > 1:
        CMAKE = sys.argv.pop(1)
    unittest.main()
