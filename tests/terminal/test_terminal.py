"""pendu played in a real terminal (tmux), as a player meets it.

Each test starts its own tmux server, types into the game with send-keys and
reads the pane, colours included, waiting for each screen with a bounded
poll. The server is killed at the end of every test, passed or failed.

Run: PENDU_BINARY=build/pendu python3 tests/terminal/test_terminal.py
Under Wine, PENDU_COMMAND gives the whole command line (the loader and
pendu.exe) and only the screens are checked, since the keys that end a game
are not the same on Windows.
"""

import itertools
import os
import shlex
import shutil
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pane import parse  # noqa: E402

PENDU = os.environ.get("PENDU_BINARY", "build/pendu")
COMMAND = os.environ.get("PENDU_COMMAND", shlex.quote(PENDU))
UNDER_WINE = "PENDU_COMMAND" in os.environ
# The game draws on black. Wine's console shows attribute background 0 as
# the terminal's own background and sends no code for it.
BACKGROUND = None if UNDER_WINE else "Black"
TIMEOUT = 15.0 if UNDER_WINE else 5.0
TITLE = "Le jeu du pendue"
WORD_PROMPT = "Demander a un autre jouer d'entrer le mot :"
GUESS_PROMPT = "Votre reponse ou une lettre :"
PAUSE = ["Appuiyez sur entrer pour continuer...", ">"]
EMPTY_FIGURE = [""] * 10 + [""]
FULL_FIGURE = [
    "     ____________",
    "    |  /      |",
    "    | /      (_)",
    "    |/        |",
    "    |        /|\\",
    "    |         |",
    "    |        / \\",
    "    |",
    "    |",
    "   ___",
    "",
]
_servers = itertools.count()


class Terminal:
    """A tmux server of its own with one pane of fixed size."""

    def __init__(self, command, width=120, height=50):
        self.server = f"pendu-test-{os.getpid()}-{next(_servers)}"
        self.tmux("new-session", "-d", "-x", str(width), "-y", str(height), command)

    def tmux(self, *args):
        return subprocess.run(
            ["tmux", "-L", self.server, "-f", "/dev/null", *args],
            check=True, capture_output=True, text=True, timeout=10,
        ).stdout

    def close(self):
        subprocess.run(["tmux", "-L", self.server, "kill-server"],
                       capture_output=True, timeout=10)

    def type_line(self, text):
        self.tmux("send-keys", "-l", text)
        self.tmux("send-keys", "Enter")

    def press(self, key):
        self.tmux("send-keys", key)

    def screen(self):
        return parse(self.tmux("capture-pane", "-p", "-e"))

    def scrollback(self):
        return self.tmux("capture-pane", "-p", "-S", "-")

    def pane(self, fmt):
        return self.tmux("display-message", "-p", fmt).strip()

    def wait_for(self, what, check, timeout=TIMEOUT):
        """Polls the screen until check(screen) holds; fails after timeout."""
        deadline = time.monotonic() + timeout
        while True:
            screen = self.screen()
            if check(screen):
                return screen
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for {what}; the screen:\n"
                                     + "\n".join(screen.texts()))
            time.sleep(0.02)

    def wait_for_screen(self, first_line, last_line=GUESS_PROMPT):
        def ready(screen):
            texts = screen.texts()
            return bool(texts) and texts[0] == first_line and texts[-1] == last_line
        return self.wait_for(f"a screen from {first_line!r} to {last_line!r}", ready)


def misses(letters):
    """Steps that each type a letter not in the word."""
    return [(letter, f"La lettre {letter} ne fait pas partir du mot") for letter in letters]


class ScreenCase:
    """Lines typed, each with the first line of the screen that answers it,
    then the whole last screen and the colour of its rows."""

    def __init__(self, name, steps, lines, colours):
        self.name, self.steps, self.lines, self.colours = name, steps, lines, colours


def word(text):
    """The step that types the secret word."""
    return (text, " ".join("_" * len(text)))


SCREEN_CASES = [
    ScreenCase("title", [], [TITLE, WORD_PROMPT],
               {0: "LightGreen", 1: "LightGreen"}),
    ScreenCase("first screen shows only the mask", [word("secretmot")],
               ["_ _ _ _ _ _ _ _ _", GUESS_PROMPT],
               {0: "LightGreen", 1: "LightMagenta"}),
    # The mask above the prompt keeps the colour the status block left.
    ScreenCase("found letter before any miss",
               [word("chat"), ("c", "La lettre c est correct")],
               ["La lettre c est correct", "c _ _ _", ""] + EMPTY_FIGURE
               + ["c _ _ _", GUESS_PROMPT],
               {0: "LightGreen", 1: "LightCyan", 14: "Yellow", 15: "LightMagenta"}),
    ScreenCase("first miss", [word("chat"), ("z", "La lettre z ne fait pas partir du mot")],
               ["La lettre z ne fait pas partir du mot", "Plus que 10 chance !", "_ _ _ _", ""]
               + [""] * 9 + ["   ___", "", GUESS_PROMPT],
               {0: "LightRed", 1: "LightRed", 2: "LightCyan", 13: "Yellow", 15: "LightMagenta"}),
    ScreenCase("eleventh miss", [word("ab")] + misses("cdefghijklm"),
               ["La lettre m ne fait pas partir du mot", "Plus que 0 chance !", "_ _", ""]
               + FULL_FIGURE + ["Le mot etait : ab"] + PAUSE,
               {1: "LightRed", **{row: "Yellow" for row in [*range(4, 14), 15, 16, 17]}}),
    ScreenCase("whole word", [word("chat"), ("chat", "Bonne reponse !")],
               ["Bonne reponse !", "_ _ _ _", ""] + EMPTY_FIGURE + PAUSE,
               {0: "LightGreen", 14: "Yellow"}),
    ScreenCase("two words at the word prompt", [("chat c", "La lettre c est correct")],
               ["La lettre c est correct", "c _ _ _", ""] + EMPTY_FIGURE
               + ["c _ _ _", GUESS_PROMPT],
               {0: "LightGreen", 1: "LightCyan"}),
]


class Screens(unittest.TestCase):
    """The screens a player lives through, on every platform."""

    def start(self, command=None):
        terminal = Terminal(command or COMMAND)
        self.addCleanup(terminal.close)
        self.terminal = terminal
        return terminal

    def play(self, case):
        """Types the case's steps; returns the last screen."""
        terminal = self.start()
        screen = terminal.wait_for_screen(TITLE, WORD_PROMPT)
        for typed, answer in case.steps:
            terminal.type_line(typed)
            screen = terminal.wait_for(
                f"the answer to {typed!r}",
                lambda s, a=answer: bool(s.texts()) and s.texts()[0] == a
                and s.texts()[-1] in (GUESS_PROMPT, PAUSE[-1]))
        return screen

    def assert_screen(self, screen, case):
        self.assertEqual(screen.texts(), case.lines)
        for row, colour in sorted(case.colours.items()):
            self.assertEqual(screen.colour(row), (colour, BACKGROUND),
                             f"colour of line {row} {screen.text(row)!r}")

    def test_each_screen_with_its_colours(self):
        for case in SCREEN_CASES:
            with self.subTest(case.name):
                self.assert_screen(self.play(case), case)
                self.terminal.close()

    def test_cursor_waits_after_the_word_prompt(self):
        terminal = self.start()
        terminal.wait_for_screen(TITLE, WORD_PROMPT)
        self.assertEqual(terminal.pane("#{cursor_y} #{cursor_x}"), f"1 {len(WORD_PROMPT) + 1}")

    def test_secret_word_is_not_in_the_scrollback(self):
        self.play(SCREEN_CASES[1])
        self.assertNotIn("secretmot", self.terminal.scrollback())

    def test_one_enter_after_a_game_starts_the_next(self):
        self.play(SCREEN_CASES[5])
        self.terminal.press("Enter")
        screen = self.terminal.wait_for_screen(TITLE, WORD_PROMPT)
        self.assertEqual(screen.texts(), [TITLE, WORD_PROMPT])


class EndingKeys(unittest.TestCase):
    """Ctrl-D and Ctrl-C on Linux and macOS."""

    start = Screens.start

    def run_game_then_report(self):
        report = os.path.join(os.path.dirname(os.path.abspath(__file__)), "report_end.py")
        return self.start(" ".join(shlex.quote(part) for part in
                                   (sys.executable, report, PENDU)))

    def assert_ended_then_default_colours(self, how, on_fresh_line):
        terminal = self.terminal
        mark = f"[fin {how}]"
        terminal.wait_for(mark, lambda s: any(mark in t for t in s.texts()))
        terminal.tmux("send-keys", "-l", "apres")
        typed = mark + "apres"
        screen = terminal.wait_for("the typed text",
                                   lambda s: any(t.endswith(typed) for t in s.texts()))
        row = next(r for r, t in enumerate(screen.texts()) if t.endswith(typed))
        if on_fresh_line:
            self.assertEqual(screen.text(row), typed)
        start = len(screen.text(row)) - len(typed)
        cells = screen.lines[row][start:start + len(typed)]
        self.assertEqual({(c.fg, c.bg) for c in cells}, {(None, None)})

    def test_end_of_input_at_a_prompt(self):
        terminal = self.run_game_then_report()
        terminal.wait_for_screen(TITLE, WORD_PROMPT)
        terminal.type_line("chat")
        terminal.wait_for_screen("_ _ _ _")
        terminal.press("C-d")
        self.assert_ended_then_default_colours("status 0", on_fresh_line=True)

    def test_interrupt_at_a_prompt(self):
        terminal = self.run_game_then_report()
        terminal.wait_for_screen(TITLE, WORD_PROMPT)
        terminal.press("C-c")
        self.assert_ended_then_default_colours("signal 2", on_fresh_line=False)


if __name__ == "__main__":
    if shutil.which("tmux") is None:
        print("skipped: the terminal tests need tmux (apt-get install tmux)")
        sys.exit(77)  # CTest's skip code, as set in tests/CMakeLists.txt
    if UNDER_WINE:
        unittest.main(defaultTest="Screens")
    else:
        unittest.main()
