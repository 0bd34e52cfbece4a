"""Gives a day to each word of the game's list that has none yet.

data/mots-du-jour.txt holds the word of each day, one a line: line N is the
word of day number N, and day 1 is FIRST_DAY. A day once given never changes:
this only appends, after the last line, the words of data/mots.txt that no
day has yet, in an order drawn by a generator of its own (SplitMix64, whole
numbers only), so that the same files give the same days on any machine.
Run it after adding words to the list, and review the diff: it must only
add lines. Past its last day the schedule starts over from day 1, and those
days move when it grows: extend it a year or more before its last day.

Run: python3 tools/schedule-new-words.py [LIST [SCHEDULE]]
"""

import datetime
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FIRST_DAY = datetime.date(2026, 12, 1)  # as src/words/daily_word.h has it
MASK = (1 << 64) - 1


def splitmix64(state):
    """The generator's next state and number."""
    state = (state + 0x9E3779B97F4A7C15) & MASK
    mixed = state
    mixed = ((mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9) & MASK
    mixed = ((mixed ^ (mixed >> 27)) * 0x94D049BB133111EB) & MASK
    return state, mixed ^ (mixed >> 31)


def shuffled(words, seed):
    """The words in an order the seed decides (Fisher-Yates)."""
    words = list(words)
    state = seed
    for last in range(len(words) - 1, 0, -1):
        state, number = splitmix64(state)
        # The remainder's bias is below 2**-50 for lists of this size.
        other = number % (last + 1)
        words[last], words[other] = words[other], words[last]
    return words


def listed_words(path):
    """The words of the game's list, as the build reads it."""
    with open(path, encoding="ascii") as word_list:
        lines = [line.strip() for line in word_list]
    return [line for line in lines if line and not line.startswith("#")]


def main(arguments):
    if len(arguments) > 2:
        print("usage: schedule-new-words.py [LIST [SCHEDULE]]", file=sys.stderr)
        return 2
    list_path = arguments[0] if arguments else os.path.join(ROOT, "data", "mots.txt")
    schedule_path = (
        arguments[1] if len(arguments) == 2 else os.path.join(ROOT, "data", "mots-du-jour.txt")
    )
    scheduled = []
    if os.path.exists(schedule_path):
        with open(schedule_path, encoding="ascii") as schedule:
            scheduled = [line.rstrip("\n") for line in schedule]
    days = set(scheduled)
    new = [word for word in listed_words(list_path) if word not in days]
    if not new:
        print(f"{schedule_path}: every word of {list_path} has a day")
        return 0
    # Seeded by the days already there, so that each extension draws an
    # order of its own.
    seed = 0x70656E6475 ^ len(scheduled)
    with open(schedule_path, "a", encoding="ascii", newline="\n") as schedule:
        schedule.writelines(word + "\n" for word in shuffled(new, seed))
    first = len(scheduled) + 1
    last = len(scheduled) + len(new)
    print(
        f"{schedule_path}: {len(new)} words given the days {first} to {last}, "
        f"{FIRST_DAY + datetime.timedelta(days=first - 1)} to "
        f"{FIRST_DAY + datetime.timedelta(days=last - 1)}"
    )
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
