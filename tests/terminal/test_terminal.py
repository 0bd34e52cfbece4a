"""pendu played in a real terminal (tmux), as a player meets it.

Each test starts its own tmux server, types into the game with send-keys and
reads the pane, colours included, waiting for each screen with a bounded
poll. The server is killed at the end of every test, passed or failed, and
so is every game the test started, by its process id.

Run: PENDU_BINARY=build/pendu python3 tests/terminal/test_terminal.py
Under Wine, PENDU_COMMAND gives the whole command line (the loader and
pendu.exe) and only the screens are checked, since the keys that end a game
are not the same on Windows.
"""

import itertools
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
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


def case_named(name):
    return next(case for case in SCREEN_CASES if case.name == name)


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
        self.play(case_named("first screen shows only the mask"))
        self.assertNotIn("secretmot", self.terminal.scrollback())

    def test_one_enter_after_a_game_starts_the_next(self):
        self.play(case_named("whole word"))
        self.terminal.press("Enter")
        screen = self.terminal.wait_for_screen(TITLE, WORD_PROMPT)
        self.assertEqual(screen.texts(), [TITLE, WORD_PROMPT])

    def test_no_color_leaves_every_line_in_the_terminals_own_colours(self):
        # On every system, the Windows console included.
        terminal = self.start(f"env NO_COLOR=1 {COMMAND}")
        terminal.wait_for_screen(TITLE, WORD_PROMPT)
        terminal.type_line("chat")
        terminal.wait_for_screen("_ _ _ _")
        terminal.type_line("z")
        screen = terminal.wait_for_screen("La lettre z ne fait pas partir du mot")
        for row, text in enumerate(screen.texts()):
            if text.strip():
                self.assertEqual(screen.colour(row), (None, None), f"line {row} {text!r}")

    def test_the_pause_waits_for_a_line_of_its_own(self):
        # A blank after the winning word, as a phone's keyboard adds one:
        # the result stays up. Then a line typed at the pause is dropped
        # with its Enter, and the next game asks for its word.
        terminal = self.start()
        terminal.wait_for_screen(TITLE, WORD_PROMPT)
        terminal.type_line("chat")
        terminal.wait_for_screen("_ _ _ _")
        terminal.type_line("chat ")
        screen = terminal.wait_for_screen("Bonne reponse !", PAUSE[-1])
        self.assertEqual(screen.texts()[-2:], PAUSE)
        terminal.type_line("es")
        terminal.wait_for_screen(TITLE, WORD_PROMPT)
        terminal.type_line("mot")
        self.assertEqual(terminal.wait_for_screen("_ _ _").texts(), ["_ _ _", GUESS_PROMPT])


class AloneScreens(unittest.TestCase):
    """Alone, the first turn comes right below the title: the mask in the
    title's colour, then the prompt."""

    def start_alone(self):
        """The game alone on a list of one word, fenetre, at its first turn."""
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        path = os.path.join(folder.name, "mots.txt")
        with open(path, "wb") as words:
            words.write(b"fenetre\r\n")
        terminal = Terminal(f"{COMMAND} --mots "
                            f"{shlex.quote(windows_path(path) if UNDER_WINE else path)}")
        self.addCleanup(terminal.close)
        return terminal, terminal.wait_for_screen(TITLE)

    def test_first_turn_comes_below_the_title(self):
        _, screen = self.start_alone()
        self.assertEqual(screen.texts(), [TITLE, "_ _ _ _ _ _ _", GUESS_PROMPT])
        for row, colour in enumerate(["LightGreen", "LightGreen", "LightMagenta"]):
            self.assertEqual(screen.colour(row), (colour, BACKGROUND), screen.text(row))

    def test_a_line_typed_at_the_pause_is_no_guess(self):
        terminal, _ = self.start_alone()
        terminal.type_line("fenetre ")
        terminal.wait_for_screen("Bonne reponse !", PAUSE[-1])
        terminal.type_line("qz")
        # The next game waits for its first guess, none lost.
        screen = terminal.wait_for_screen(TITLE)
        self.assertEqual(screen.texts(), [TITLE, "_ _ _ _ _ _ _", GUESS_PROMPT])


SECRET = "secretmot"
HISTORY = [f"avant {number}" for number in range(1, 61)]
SGR = re.compile(rb"\x1b\[[0-9;]*m")


def children_of(pid):
    """The processes whose parent is pid (Linux's /proc)."""
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if int(fields[1]) == pid:
                found.append(int(entry))
    return found


class Mode:
    """How the player's terminal is set: the variables given to the game,
    and what its raw output must not hold."""

    def __init__(self, name, variables, forbidden, hides_secret=True):
        self.name, self.variables, self.forbidden = name, variables, forbidden
        self.hides_secret = hides_secret


MODES = [
    Mode("colours", "", None),
    Mode("NO_COLOR", "NO_COLOR=1 ", SGR),
    # Line ends scroll the word up, into the terminal's history.
    Mode("dumb", "TERM=dumb ", re.compile(rb"\x1b"), hides_secret=False),
]

# How the game is ended, and the status the shell then reports.
WAYS_OUT = [
    ("end of input", "C-d", 0),
    ("Ctrl-C", "C-c", 130),
    ("Ctrl-\\", "C-\\", 131),
    ("SIGTERM", signal.SIGTERM, 143),
    ("SIGHUP", signal.SIGHUP, 129),
    ("SIGUSR1", signal.SIGUSR1, 138),
    ("SIGUSR2", signal.SIGUSR2, 140),
    ("SIGALRM", signal.SIGALRM, 142),
    ("SIGVTALRM", signal.SIGVTALRM, 154),
    ("SIGPROF", signal.SIGPROF, 155),
]


class RawOutput(unittest.TestCase):
    """Tests that read what the game sent the terminal, byte for byte."""

    def record_raw(self, terminal):
        """From now on, every byte the pane gets goes to a file too: its
        name."""
        raw = tempfile.NamedTemporaryFile(prefix="pendu-raw-", delete=False)
        raw.close()
        self.addCleanup(os.unlink, raw.name)
        terminal.tmux("pipe-pane", "-o", f"cat >> {shlex.quote(raw.name)}")
        return raw.name

    def recorded(self, raw, last):
        """The raw output, once it holds the last bytes expected."""
        deadline = time.monotonic() + TIMEOUT
        while True:
            with open(raw, "rb") as file:
                recorded = file.read()
            if last in recorded:
                return recorded
            self.assertLess(time.monotonic(), deadline, "the raw output was not recorded")
            time.sleep(0.02)


class WaysOut(RawOutput):
    """However the game ends, in an interactive shell on Linux and macOS:
    the history printed before it is intact, the secret word never reaches
    that history, and what the shell prints next has the default colours.
    Ctrl-Z gives the shell its screen and fg the game its own."""

    def start_game(self, mode, command=None):
        """A shell with its history printed, and the game started in it (by
        the command given, PENDU standing for the game), at its word
        prompt."""
        terminal = self.start_history()
        raw = self.record_raw(terminal)
        game = os.path.basename(PENDU)
        terminal.type_line(mode.variables + (command or "PENDU").replace("PENDU", game))
        self.wait_for_last_lines(terminal, [TITLE, WORD_PROMPT])
        game = self.game_pid(terminal)
        self.addCleanup(self.kill, game)
        return terminal, game, raw

    def start_shell(self, mode, command=None):
        """The same, the word typed."""
        terminal, game, raw = self.start_game(mode, command)
        terminal.type_line(SECRET)
        self.wait_for_last_lines(terminal, ["_ _ _ _ _ _ _ _ _", GUESS_PROMPT])
        if mode.hides_secret:
            self.assertNotIn(SECRET, terminal.scrollback())
        return terminal, game, raw

    def start_history(self):
        """An interactive shell, the game on its PATH, after a history of
        sixty lines."""
        directory = os.path.dirname(os.path.abspath(PENDU))
        terminal = Terminal(f"env -u NO_COLOR PS1='$ ' HISTFILE=/dev/null "
                            f"PATH={shlex.quote(directory)}:\"$PATH\" "
                            "bash --norc --noprofile --noediting -i", width=100, height=30)
        self.addCleanup(terminal.close)
        terminal.wait_for("the shell's prompt", lambda s: s.texts()[-1:] == ["$"])
        terminal.type_line("ulimit -c 0; seq -f 'avant %g' 60")
        terminal.wait_for("the history", lambda s: s.texts()[-2:] == ["avant 60", "$"])
        return terminal

    def wait_for_shell(self, terminal, starts):
        """Waits for the shell's prompt below lines that start as given, in
        that order (the shell may tell of its jobs in between)."""
        def printed(screen):
            texts = screen.texts()
            if texts[-1:] != ["$"]:
                return False
            at = 0
            for text in texts:
                if at < len(starts) and text.startswith(starts[at]):
                    at += 1
            return at == len(starts)
        return terminal.wait_for(f"the shell's {starts}", printed)

    def wait_for_last_lines(self, terminal, lines):
        return terminal.wait_for(f"the lines {lines}",
                                 lambda s: s.texts()[-len(lines):] == lines)

    def game_pid(self, terminal):
        """The game the shell started, once it has."""
        shell = int(terminal.pane("#{pane_pid}"))
        deadline = time.monotonic() + TIMEOUT
        while not (games := children_of(shell)):
            self.assertLess(time.monotonic(), deadline, "the shell started no game")
            time.sleep(0.02)
        self.assertEqual(len(games), 1, "the game is not the shell's only child")
        return games[0]

    @staticmethod
    def kill(pid):
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass

    def check_history(self, terminal, mode):
        history = terminal.scrollback().split("\n")
        self.assertIn(HISTORY[0], history, "the history printed before the game")
        start = history.index(HISTORY[0])
        self.assertEqual(history[start:start + len(HISTORY)], HISTORY,
                         "the history printed before the game")
        if mode.hides_secret:
            self.assertNotIn(SECRET, terminal.scrollback())

    def wait_until_gone(self, pid):
        deadline = time.monotonic() + TIMEOUT
        while True:
            try:
                os.kill(pid, 0)
            except ProcessLookupError:
                return
            self.assertLess(time.monotonic(), deadline, "the game did not end")
            time.sleep(0.02)

    def check_end(self, terminal, mode, raw, status):
        """Once the shell has its prompt back: the status it reports, its
        colours, the history, and what the game wrote on the way."""
        terminal.wait_for("the shell's prompt", lambda s: s.texts()[-1:] == ["$"])
        mark = f"[fin status {status}]"
        terminal.type_line('echo "[fin status $?]"')
        terminal.wait_for(mark, lambda s: s.texts()[-2:] == [mark, "$"])
        terminal.tmux("send-keys", "-l", "apres")
        screen = self.wait_for_last_lines(terminal, [mark, "$ apres"])
        # All the shell shows is in its own colours, typed text included.
        for row, line in enumerate(screen.lines):
            self.assertEqual({(c.fg, c.bg) for c in line if c.char != " "} - {(None, None)},
                             set(), f"row {row}: {screen.text(row)!r}")
        terminal.tmux("send-keys", "C-u")
        self.check_history(terminal, mode)
        recorded = self.recorded(raw, mark.encode())
        self.assertIn(TITLE.encode(), recorded)
        if mode.forbidden is not None:
            self.assertIsNone(mode.forbidden.search(recorded),
                              f"{mode.name}: {mode.forbidden.pattern!r} in the raw output")

    def test_each_way_out_in_each_mode(self):
        for mode in MODES:
            for name, how, status in WAYS_OUT:
                with self.subTest(mode=mode.name, way_out=name):
                    terminal, game, raw = self.start_shell(mode)
                    if isinstance(how, str):
                        terminal.press(how)
                    else:
                        os.kill(game, how)
                    self.wait_until_gone(game)
                    self.check_end(terminal, mode, raw, status)
                    terminal.close()

    def stop(self, terminal, game):
        """Ctrl-Z: the shell reports the job stopped, on its own screen."""
        terminal.press("C-z")
        terminal.wait_for("the job's stop", lambda s: any("Stopped" in t for t in s.texts()))
        self.wait_until_stopped(game)

    def wait_until_stopped(self, pid):
        deadline = time.monotonic() + TIMEOUT
        while process_state(pid) != "T":
            self.assertLess(time.monotonic(), deadline, "the game did not stop")
            time.sleep(0.02)

    def check_continued(self, terminal, mode, before):
        """After fg: the game's screen as it was, or on a dumb terminal the
        open prompt below what the shell printed."""
        if mode.hides_secret:
            # The whole screen is back, colours and all, and the cursor
            # waits at the end of the prompt.
            screen = terminal.wait_for("the screen before the stop",
                                       lambda s: s.texts() == before.texts())
            for row in range(len(before.texts())):
                self.assertEqual(screen.colours(row), before.colours(row), f"row {row}")
            self.assertEqual(terminal.pane("#{cursor_y} #{cursor_x}"),
                             f"1 {len(GUESS_PROMPT) + 1}")
        else:
            # A dumb terminal's screen never went away.
            screen = self.wait_for_last_lines(terminal, [GUESS_PROMPT])
            self.assertIn("_ _ _ _ _ _ _ _ _", screen.texts())

    def play_on_and_end(self, terminal, game, mode, raw):
        terminal.type_line("c")
        self.wait_for_last_lines(terminal, [GUESS_PROMPT])
        terminal.wait_for("the answer", lambda s: "La lettre c est correct" in s.texts())
        terminal.press("C-d")
        self.wait_until_gone(game)
        self.check_end(terminal, mode, raw, 0)

    def test_stopped_and_continued_twice_in_each_mode(self):
        for mode in MODES:
            with self.subTest(mode=mode.name):
                terminal, game, raw = self.start_shell(mode)
                before = terminal.screen()
                # The second stop needs the handler the first one left.
                for _ in range(2):
                    self.stop(terminal, game)
                    self.check_end(terminal, mode, raw, 148)
                    terminal.type_line("fg")
                    self.check_continued(terminal, mode, before)
                self.play_on_and_end(terminal, game, mode, raw)
                terminal.close()

    def test_continued_in_the_background_draws_nothing_until_fg(self):
        for mode in [mode for mode in MODES if mode.hides_secret]:
            with self.subTest(mode=mode.name):
                terminal, game, raw = self.start_shell(mode)
                before = terminal.screen()
                self.stop(terminal, game)
                terminal.type_line("bg")
                # It stops again at its next read, having drawn nothing.
                self.wait_until_stopped(game)
                terminal.type_line("echo marque; jobs")
                screen = self.wait_for_shell(terminal, ["marque", "[1]+  Stopped"])
                self.assertEqual(terminal.pane("#{alternate_on}"), "0")
                self.assertNotIn(GUESS_PROMPT, screen.texts())
                terminal.type_line("fg")
                self.check_continued(terminal, mode, before)
                self.play_on_and_end(terminal, game, mode, raw)
                # What the shell printed meanwhile is in the history.
                self.assertIn("marque", terminal.scrollback().split("\n"))
                terminal.close()

    def test_started_in_the_background_waits_for_fg(self):
        for mode in [mode for mode in MODES if mode.hides_secret]:
            with self.subTest(mode=mode.name):
                terminal = self.start_history()
                terminal.type_line(f"{mode.variables}{os.path.basename(PENDU)} &")
                game = self.game_pid(terminal)
                self.addCleanup(self.kill, game)
                self.wait_until_stopped(game)
                terminal.type_line("echo marque")
                screen = self.wait_for_shell(terminal, ["marque"])
                self.assertNotIn(TITLE, screen.texts())
                terminal.type_line("fg")
                self.wait_for_last_lines(terminal, [TITLE, WORD_PROMPT])
                self.assertEqual(terminal.pane("#{alternate_on}"), "1")
                terminal.press("C-d")
                self.wait_until_gone(game)
                history = terminal.scrollback().split("\n")
                self.assertIn("marque", history)
                self.assertNotIn(TITLE, history)
                terminal.close()

    def test_started_in_the_background_on_a_script_plays_only_when_continued(self):
        # With its input from a file, nothing stops it but its own stop.
        terminal = self.start_history()
        raw = self.record_raw(terminal)
        session = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                               "..", "golden", "won_by_word.in")
        terminal.type_line(f"{os.path.basename(PENDU)} < {shlex.quote(session)} &")
        game = self.game_pid(terminal)
        self.addCleanup(self.kill, game)
        self.wait_until_stopped(game)
        # Continued in the background, it plays to the end, drawing nothing.
        terminal.type_line("bg; wait; echo \"[fin $?]\"")
        self.wait_for_shell(terminal, ["[fin 0]"])
        self.assertNotIn(TITLE.encode(), self.recorded(raw, b"[fin 0]"))

    def test_a_signal_ignored_at_start_stays_ignored(self):
        # Started by a shell that ignores the signal, as nohup ignores
        # SIGHUP, the game must not end by it: it still answers a guess.
        for name, how in [("SIGINT", "C-c"), ("SIGQUIT", "C-\\"), ("SIGHUP", signal.SIGHUP),
                          ("SIGTERM", signal.SIGTERM), ("SIGUSR1", signal.SIGUSR1)]:
            with self.subTest(signal=name):
                number = signal.Signals[name].value
                terminal, game, raw = self.start_shell(
                    MODES[0], f"sh -c \"trap '' {number}; exec PENDU\"")
                if isinstance(how, str):
                    terminal.press(how)
                else:
                    os.kill(game, how)
                self.play_on_and_end(terminal, game, MODES[0], raw)
                terminal.close()

    def test_resized_screen_is_drawn_again(self):
        terminal, game, raw = self.start_shell(MODES[0])
        terminal.type_line("z")
        before = terminal.wait_for("the miss", lambda s: s.texts()[-1:] == [GUESS_PROMPT]
                                   and s.texts()[0] == "La lettre z ne fait pas partir du mot")
        terminal.tmux("resize-window", "-x", "40", "-y", "12")
        self.wait_for_last_lines(terminal, [GUESS_PROMPT])
        terminal.tmux("resize-window", "-x", "100", "-y", "30")
        # The feedback line at the top, the status block and the prompt.
        screen = terminal.wait_for("the whole screen", lambda s: s.texts() == before.texts())
        for row in range(len(before.texts())):
            self.assertEqual(screen.colours(row), before.colours(row), f"row {row}")
        terminal.press("C-d")
        self.wait_until_gone(game)
        self.check_end(terminal, MODES[0], raw, 0)


    # Each way the game draws its screen again while a line is half typed.
    REDRAWS = [
        ("resize", lambda terminal, game: terminal.tmux("resize-window", "-x", "90", "-y", "28")),
        ("SIGCONT", lambda terminal, game: os.kill(game, signal.SIGCONT)),
    ]

    def test_a_redraw_drops_the_half_typed_line(self):
        # The screen drawn again shows the prompt alone: what was typed
        # before it is not sent with what is typed after, and Backspace
        # cannot reach into the prompt. Each case: the prompt, what is
        # typed before the redraw, and what follows it.
        def guess_m(terminal):
            terminal.type_line("m")
            terminal.wait_for("the answer", lambda s: s.texts()[:1] == ["La lettre m est correct"])

        def word_son(terminal):
            terminal.type_line("son")
            self.wait_for_last_lines(terminal, ["_ _ _", GUESS_PROMPT])

        def backspace_then_c(terminal):
            terminal.press("BSpace")
            terminal.tmux("send-keys", "-l", "c")
            self.wait_for_last_lines(terminal, [f"{GUESS_PROMPT} c"])
            terminal.press("Enter")
            terminal.wait_for("the answer", lambda s: s.texts()[:1] == ["La lettre c est correct"])

        cases = [("a guess", GUESS_PROMPT, "ab", guess_m), ("a word", WORD_PROMPT, "mai", word_son),
                 ("Backspace", GUESS_PROMPT, "ab", backspace_then_c)]
        for case, prompt, typed, then in cases:
            for name, redraw in self.REDRAWS:
                with self.subTest(case=case, redraw=name):
                    if prompt == WORD_PROMPT:
                        terminal, game, raw = self.start_game(MODES[0])
                    else:
                        terminal, game, raw = self.start_shell(MODES[0])
                    terminal.tmux("send-keys", "-l", typed)
                    self.wait_for_last_lines(terminal, [f"{prompt} {typed}"])
                    redraw(terminal, game)
                    self.wait_for_last_lines(terminal, [prompt])
                    then(terminal)
                    terminal.press("C-d")
                    self.wait_until_gone(game)
                    self.check_end(terminal, MODES[0], raw, 0)
                    terminal.close()


class OwnPane(RawOutput):
    """The game as the pane's own command: its process group is orphaned,
    so the system discards the stop Ctrl-Z asks for."""

    def test_ctrl_z_that_cannot_stop_keeps_the_game_on_its_screen(self):
        terminal = Terminal(COMMAND)
        self.addCleanup(terminal.close)
        # The main screen, where history goes, stays to be read once the
        # game has ended.
        terminal.tmux("set-option", "-wg", "remain-on-exit", "on")
        raw = self.record_raw(terminal)
        terminal.wait_for_screen(TITLE, WORD_PROMPT)
        terminal.type_line(SECRET)
        screen = terminal.wait_for_screen("_ _ _ _ _ _ _ _ _")
        terminal.press("C-z")
        # Given back, then taken again at once, the prompt waiting.
        leave = b"\x1b[?1049l"
        self.recorded(raw, leave)
        terminal.wait_for("the screen taken again", lambda s: s.texts() == screen.texts()
                          and terminal.pane("#{alternate_on}") == "1")
        recorded = self.recorded(raw, leave)
        self.assertGreater(recorded.rfind(b"\x1b[?1049h"), recorded.rfind(leave))
        terminal.type_line("c")
        terminal.wait_for_screen("La lettre c est correct")
        self.assertEqual(terminal.pane("#{alternate_on}"), "1")
        terminal.press("C-d")
        terminal.wait_for("the game's end", lambda s: terminal.pane("#{pane_dead}") == "1")
        history = terminal.scrollback()
        self.assertNotIn(SECRET, history)
        self.assertNotIn("La lettre c", history)


def process_state(pid):
    """The state letter of a process (Linux's /proc): T when stopped."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0]
    except OSError:
        return None


def windows_path(path):
    """The path as a Windows program under Wine names it (drive Z: is /)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class WindowsConsoleEnd(unittest.TestCase):
    """At the end of its input, the Windows game gives the console back the
    text attribute it had: what the command processor writes next is in
    the console's own colours."""

    def test_next_command_writes_in_the_console_colours(self):
        loader, exe = shlex.split(COMMAND)
        session = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                               "..", "golden", "won_by_word.in")
        command = f"{windows_path(exe)} < {windows_path(session)} & echo apres"
        terminal = Terminal(f"{shlex.quote(loader)} cmd /c {shlex.quote(command)}; sleep 600")
        self.addCleanup(terminal.close)
        screen = terminal.wait_for("the command processor's echo",
                                   lambda s: "apres" in s.texts())
        row = screen.texts().index("apres")
        self.assertEqual(screen.colour(row), (None, None))


if __name__ == "__main__":
    if shutil.which("tmux") is None:
        print("skipped: the terminal tests need tmux (apt-get install tmux)")
        sys.exit(77)  # CTest's skip code, as set in tests/CMakeLists.txt
    if UNDER_WINE:
        unittest.main(defaultTest=["Screens", "AloneScreens", "WindowsConsoleEnd"])
    else:
        unittest.main(defaultTest=["Screens", "AloneScreens", "WaysOut", "OwnPane"])
