"""Checks the list of words the computer draws a secret from.

Every word must be one a player can find letter by letter: 4 to 12 lower
case letters a-z, since a letter typed with an accent reaches the game as
several bytes and counts as a word. Each must also be a real French word,
the accentless spelling of one in the French dictionary. The list holds at
least MINIMUM_COUNT words, one a line with LF line ends, in byte order with
no duplicates, so that a merge or an edit by hand shows as a clean diff.

Run: python3 tests/words/check_list.py data/mots.txt [DICTIONARY]
Exits 0 with a one-line summary, 1 listing each bad line and the rule it
breaks, 77 (CTest's skip code) when the dictionary is not installed.
"""

import os
import re
import sys

DEFAULT_DICTIONARY = "/usr/share/dict/french"
MINIMUM_COUNT = 1000
WORD = re.compile(rb"[a-z]{4,12}")
SKIPPED = 77  # CTest's skip code, as set in tests/CMakeLists.txt

# How the game writes French: each accented letter as its plain one, the
# ligatures as their two letters.
FOLDS = str.maketrans(
    {
        **dict.fromkeys("àâä", "a"),
        "ç": "c",
        **dict.fromkeys("éèêë", "e"),
        **dict.fromkeys("îï", "i"),
        **dict.fromkeys("ôö", "o"),
        **dict.fromkeys("ùûü", "u"),
        "ÿ": "y",
        "œ": "oe",
        "æ": "ae",
    }
)


def fold(word):
    return word.lower().translate(FOLDS)


def read_dictionary(path):
    with open(path, encoding="utf-8") as dictionary:
        return {fold(line.strip()) for line in dictionary}


def shown(line):
    return line.decode("utf-8", "backslashreplace")


def word_fault(word):
    """The rule of the word's own shape that `word` breaks, if any."""
    if not word:
        return "blank line"
    if re.fullmatch(rb"[a-z]*", word) is None:
        return "not only the letters a-z"
    if not WORD.fullmatch(word):
        return f"{len(word)} letters, not 4 to 12"
    return None


def faults(content, dictionary):
    """Each fault of the list as (line number, word, rule); line 0 for the whole file."""
    found = []
    if not content.endswith(b"\n"):
        found.append((0, b"", "no line end after the last line"))
    if b"\r\n" in content:
        found.append((0, b"", "CR LF line ends, not LF"))
        content = content.replace(b"\r\n", b"\n")
    lines = content.split(b"\n")
    if lines[-1] == b"":
        lines.pop()
    seen = {}
    previous = None
    for number, line in enumerate(lines, start=1):
        fault = word_fault(line)
        if fault:
            found.append((number, line, fault))
            if not line:
                continue
        elif line.decode("ascii") not in dictionary:
            found.append((number, line, "not the accentless spelling of a dictionary word"))
        if line in seen:
            found.append((number, line, f"duplicate of line {seen[line]}"))
        else:
            seen[line] = number
        if previous is not None and line < previous:
            found.append((number, line, f"out of byte order after {shown(previous)!r}"))
        previous = line
    if len(seen) < MINIMUM_COUNT:
        found.append((0, b"", f"{len(seen)} distinct words, at least {MINIMUM_COUNT} needed"))
    return found, len(seen)


def main(arguments):
    if len(arguments) not in (1, 2):
        print("usage: check_list.py LIST [DICTIONARY]", file=sys.stderr)
        return 2
    list_path = arguments[0]
    dictionary_path = arguments[1] if len(arguments) == 2 else DEFAULT_DICTIONARY
    if not os.path.isfile(dictionary_path):
        print(
            f"skipped: the word list check needs the French dictionary "
            f"{dictionary_path} (apt-get install wfrench)"
        )
        return SKIPPED
    try:
        with open(list_path, "rb") as word_list:
            content = word_list.read()
    except OSError as error:
        print(f"{list_path}: {error.strerror}")
        return 1
    found, count = faults(content, read_dictionary(dictionary_path))
    for number, word, rule in found:
        where = f"{list_path}:{number}: {shown(word)!r}" if number else list_path
        print(f"{where}: {rule}")
    if found:
        print(f"{list_path}: {len(found)} fault{'s' if len(found) > 1 else ''}")
        return 1
    print(f"{list_path}: {count} words, each from {dictionary_path}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
