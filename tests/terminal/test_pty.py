"""pendu on a pseudo-terminal and on non-blocking descriptors.

The end of input typed at a terminal stays the end, and a terminal or a
pipe that another program left non-blocking plays as a blocking one.

Run: PENDU_BINARY=build/pendu python3 tests/terminal/test_pty.py
"""

import array
import fcntl
import os
import subprocess
import sys
import tempfile
import termios
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pty_game import PtyGame  # noqa: E402

PENDU = os.environ.get("PENDU_BINARY", "build/pendu")
WORD_PROMPT = b"Demander a un autre jouer d'entrer le mot : "
GUESS_PROMPT = b"Votre reponse ou une lettre : "
END_OF_INPUT = b"\x04"  # Ctrl-D
GIVE_BACK = b"\x1b[0m\x1b[?1049l"
TIMEOUT = 5.0


class Terminal(unittest.TestCase):
    def start(self, **options):
        game = PtyGame([PENDU], env=dict(os.environ, TERM="xterm"), **options)
        self.addCleanup(game.close)
        return game

    def test_end_of_input_after_a_word_ends_the_game_at_once(self):
        game = self.start()
        game.wait_for_output(WORD_PROMPT)
        # The first Ctrl-D hands over "abc", the second ends the input: the
        # word is played, and the next read must find the end, not wait.
        game.send(b"abc" + END_OF_INPUT)
        game.wait_for_output(b"abc")
        game.send(END_OF_INPUT)
        self.assertEqual(game.wait_for_exit(), 0)
        self.assertIn(b"_ _ _ \r\n\x1b[0;95;40m" + GUESS_PROMPT, game.output)
        self.assertTrue(game.output.endswith(GIVE_BACK), game.output[-80:])

    def test_non_blocking_terminal_plays_a_whole_game(self):
        game = self.start(nonblocking=True)
        game.wait_for_output(WORD_PROMPT)
        for typed, answer in [(b"chat\n", b"_ _ _ _ \r\n"),
                              (b"c\n", b"La lettre c est correct"),
                              (b"chat\n", b"Bonne reponse !"),
                              (b"\n", b">\r\n")]:
            game.send(typed)
            game.wait_for_output(answer)
        game.wait_for_output(b"\x1b[0;92;40mLe jeu du pendue\r\n" + WORD_PROMPT, count=2)
        game.send(END_OF_INPUT)
        self.assertEqual(game.wait_for_exit(), 0)
        self.assertTrue(game.output.endswith(GIVE_BACK), game.output[-80:])


class NotTheControllingTerminal(unittest.TestCase):
    """On a terminal that is not its controlling one (started by setsid, by
    a service), the game has no foreground group to wait for: it draws at
    once, and plays."""

    def test_the_game_draws_and_plays(self):
        game = PtyGame([PENDU], env=dict(os.environ, TERM="xterm"), controlling=False)
        self.addCleanup(game.close)
        game.wait_for_output(b"\x1b[?1049h\x1b[H\x1b[2J\x1b[0;92;40mLe jeu du pendue\r\n" + WORD_PROMPT)
        game.send(b"chat\n")
        game.wait_for_output(b"_ _ _ _ \r\n\x1b[0;95;40m" + GUESS_PROMPT)
        game.send(b"c\n")
        game.wait_for_output(b"La lettre c est correct")
        game.send(END_OF_INPUT)
        self.assertEqual(game.wait_for_exit(), 0)
        self.assertTrue(game.output.endswith(GIVE_BACK), game.output[-80:])


class Pause(unittest.TestCase):
    """The pause after a game waits for a line typed once the result is on
    the screen, and drops it: a blank after the winning word skips
    nothing, and what is typed at the pause is not the next word."""

    def test_a_line_of_its_own_ends_the_pause_and_is_dropped(self):
        game = PtyGame([PENDU], env=dict(os.environ, TERM="xterm"))
        self.addCleanup(game.close)
        game.wait_for_output(WORD_PROMPT)
        game.send(b"chat\n")
        game.wait_for_output(GUESS_PROMPT)
        game.send(b"chat \n")
        game.wait_for_output(b"Appuiyez sur entrer pour continuer...\r\n>\r\n")
        self.assertEqual(game.output.count(WORD_PROMPT), 1, "the pause was skipped")
        game.send(b"es\n")
        game.wait_for_output(WORD_PROMPT, count=2)
        game.send(b"mot\n")
        game.wait_for_output(GUESS_PROMPT, count=2)
        next_game = game.output.split(WORD_PROMPT)[2]
        self.assertIn(b"\x1b[H\x1b[2J_ _ _ \r\n", next_game)
        game.send(END_OF_INPUT)
        self.assertEqual(game.wait_for_exit(), 0)


class TypedControlBytes(unittest.TestCase):
    """Control bytes a player types are shown on a terminal, not obeyed:
    a guess that would set the window title, one that would turn the
    text red with a C1 control (CSI in UTF-8), a word holding Ctrl-A."""

    SESSION = [(b"ab\x01c\n", b"_ _ _ _ \r\n"),
               (b"\x1b]0;T\x07x\n", b"Non ^[]0;T^Gx n'est pas la bonne reponse\r\n"),
               (b"\xc2\x9b31m\n", b"Non <U+009B>31m n'est pas la bonne reponse\r\n")] + [
        (letter.encode() + b"\n", b"La lettre " + letter.encode()) for letter in "defghijklmn"]

    def test_terminal_shows_them_in_caret_notation(self):
        game = PtyGame([PENDU], env=dict(os.environ, TERM="xterm"))
        self.addCleanup(game.close)
        game.wait_for_output(WORD_PROMPT)
        for typed, answer in self.SESSION:
            game.send(typed)
            game.wait_for_output(answer)
        game.wait_for_output(b"Le mot etait : ab^Ac\r\n")
        game.send(END_OF_INPUT)
        self.assertEqual(game.wait_for_exit(), 0)
        shown = game.output.split(WORD_PROMPT, 1)[1]
        self.assertNotIn(b"\x1b]", shown)
        self.assertNotIn(b"\x01", shown)

    def test_pipe_keeps_them_as_typed(self):
        session = b"".join(typed for typed, _ in self.SESSION)
        transcript = subprocess.run([PENDU], input=session, capture_output=True,
                                    check=True, timeout=20).stdout
        self.assertIn(b"Non \x1b]0;T\x07x n'est pas la bonne reponse\n", transcript)
        self.assertIn(b"Non \xc2\x9b31m n'est pas la bonne reponse\n", transcript)
        self.assertIn(b"Le mot etait : ab\x01c\n", transcript)


class ListAtFault(unittest.TestCase):
    """A word list at fault plays nothing: the terminal gets the one line
    that says why, and not a byte more, not even the alternate screen."""

    def test_terminal_gets_the_line_alone(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        path = os.path.join(folder.name, "mots.txt")
        with open(path, "wb") as words:
            words.write(b"pomme\r\npomme de terre\r\n")
        game = PtyGame([PENDU, "--mots", path], env=dict(os.environ, TERM="xterm"))
        self.addCleanup(game.close)
        self.assertEqual(game.wait_for_exit(), 2)
        self.assertEqual(game.output, f"pendu: {path}:2 : un blanc au milieu d'un mot "
                                      "(un seul mot par ligne)\r\n".encode())


class NonBlockingPipe(unittest.TestCase):
    def test_output_waits_for_a_full_pipe_instead_of_dropping_text(self):
        # A long word makes screens far larger than a pipe holds.
        word = "a" * 200_000 + "b"
        session = f"{word}\nb\nz\n{word}\n\n".encode()
        with tempfile.TemporaryFile() as script:
            script.write(session)
            script.seek(0)
            expected = subprocess.run([PENDU], stdin=script, capture_output=True,
                                      check=True, timeout=60).stdout
            script.seek(0)
            reader, writer = os.pipe()
            fcntl.fcntl(writer, fcntl.F_SETFL, fcntl.fcntl(writer, fcntl.F_GETFL) | os.O_NONBLOCK)
            game = subprocess.Popen([PENDU], stdin=script, stdout=writer)
            os.close(writer)
            self.addCleanup(lambda: game.poll() is None and game.kill())
            # Nothing is read until the pipe is full and the game asleep,
            # waiting for room, or until it has ended: given up.
            capacity = fcntl.fcntl(reader, fcntl.F_GETPIPE_SZ)
            atomic_write = 4096
            deadline = time.monotonic() + TIMEOUT
            while game.poll() is None and not (_pending(reader) > capacity - atomic_write
                                               and _is_asleep(game.pid)):
                self.assertLess(time.monotonic(), deadline, "the pipe never filled")
                time.sleep(0.01)
            received = b""
            with os.fdopen(reader, "rb") as pipe:
                while chunk := pipe.read(65536):
                    received += chunk
            self.assertEqual(game.wait(timeout=60), 0)
        self.assertEqual(len(received), len(expected))
        self.assertEqual(received, expected)


def _pending(fd):
    """How many bytes wait in a pipe."""
    count = array.array("i", [0])
    fcntl.ioctl(fd, termios.FIONREAD, count)
    return count[0]


def _is_asleep(pid):
    """Whether the process waits for something (Linux's /proc)."""
    with open(f"/proc/{pid}/stat") as stat:
        return stat.read().rsplit(")", 1)[1].split()[0] == "S"


if __name__ == "__main__":
    unittest.main()
