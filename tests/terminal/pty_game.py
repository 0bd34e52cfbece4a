"""The game on a pseudo-terminal of its own, driven key by key.

`PtyGame` starts the game with its standard input, output and error on the
terminal's slave side, reads everything it writes, waits for what a test
expects with a bounded poll, and kills the game by its id when closed.
"""

import errno
import fcntl
import os
import pty
import select
import signal
import struct
import termios
import time


class PtyGame:
    def __init__(self, argv, env=None, nonblocking=False, rows=24, columns=80,
                 controlling=True):
        """With controlling=False the terminal is not the game's controlling
        terminal: the game runs in a session of its own without one, as
        under setsid."""
        self.output = b""
        master, slave = pty.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        if nonblocking:
            # The flag is on the open terminal, shared by all three
            # descriptors, as a program that ran before may leave it.
            flags = fcntl.fcntl(slave, fcntl.F_GETFL)
            fcntl.fcntl(slave, fcntl.F_SETFL, flags | os.O_NONBLOCK)
        self.pid = os.fork()
        if self.pid == 0:
            os.close(master)
            os.setsid()
            if controlling:
                fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
            for fd in (0, 1, 2):
                os.dup2(slave, fd)
            os.execvpe(argv[0], argv, env if env is not None else os.environ)
        os.close(slave)
        self.master = master
        self.status = None

    def close(self):
        if self.status is None:
            try:
                os.kill(self.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            os.waitpid(self.pid, 0)
            self.status = "killed"
        try:
            os.close(self.master)
        except OSError:
            pass

    def send(self, data):
        os.write(self.master, data)

    def _read_for(self, seconds):
        ready, _, _ = select.select([self.master], [], [], seconds)
        if not ready:
            return
        try:
            self.output += os.read(self.master, 65536)
        except OSError as error:  # the slave side is closed once the game ends
            if error.errno != errno.EIO:
                raise

    def wait_for_output(self, expected, count=1, timeout=5.0):
        """Polls until expected (bytes) has been written count times; fails
        after timeout."""
        deadline = time.monotonic() + timeout
        while self.output.count(expected) < count:
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for {expected!r}; written:\n"
                                     f"{self.output[-600:]!r}")
            self._read_for(0.05)

    def wait_for_exit(self, timeout=5.0):
        """The exit status once the game has ended; fails after timeout."""
        deadline = time.monotonic() + timeout
        while True:
            self._read_for(0.02)
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid == self.pid:
                self._read_for(0)
                self.status = os.waitstatus_to_exitcode(status)
                return self.status
            if time.monotonic() > deadline:
                raise AssertionError("the game did not end; it wrote last:\n"
                                     f"{self.output[-600:]!r}")
