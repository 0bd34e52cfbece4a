"""Runs a command, then says how it ended and echoes what is typed after.

    report_end.py COMMAND...

Prints "[fin status N]" or "[fin signal N]" right where the cursor is, so a
test can see both how the game ended and on which line the shell would go
on, then becomes `cat`, whose echo shows the colours typed text gets.
"""

import os
import signal
import subprocess
import sys

# Ctrl-C is for the game alone; the game itself gets the default action.
signal.signal(signal.SIGINT, signal.SIG_IGN)
child = subprocess.run(sys.argv[1:],
                       preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
code = child.returncode
sys.stdout.write(f"[fin signal {-code}]" if code < 0 else f"[fin status {code}]")
sys.stdout.flush()
os.execvp("cat", ["cat"])
