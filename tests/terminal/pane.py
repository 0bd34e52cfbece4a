"""Reads a tmux pane as the player sees it: each character with its colours.

`tmux capture-pane -p -e` gives the pane's text with SGR escape sequences;
`parse` turns that into lines of cells, so a test can say "this line reads
so, in that colour".
"""

import re

# Bright foreground colours, by SGR code, with the game's names for them.
FOREGROUND = {
    91: "LightRed",
    92: "LightGreen",
    93: "Yellow",
    95: "LightMagenta",
    96: "LightCyan",
}
BACKGROUND = {40: "Black"}

_SGR = re.compile(r"\x1b\[([0-9;]*)m")


class Cell:
    __slots__ = ("char", "fg", "bg")

    def __init__(self, char, fg, bg):
        self.char, self.fg, self.bg = char, fg, bg


def _colour(code, names, default_code):
    if code == default_code:
        return None
    return names.get(code, f"code {code}")


def parse(captured):
    """Lines of Cells; fg and bg are None for the terminal's own colour."""
    fg = bg = None
    lines = []
    for raw in captured.split("\n"):
        cells = []
        at = 0
        for match in _SGR.finditer(raw):
            cells += [Cell(c, fg, bg) for c in raw[at:match.start()]]
            at = match.end()
            codes = [int(p) for p in match.group(1).split(";") if p] or [0]
            for code in codes:
                if code == 0:
                    fg = bg = None
                elif 30 <= code <= 39 or 90 <= code <= 97:
                    fg = _colour(code, FOREGROUND, 39)
                elif 40 <= code <= 49 or 100 <= code <= 107:
                    bg = _colour(code, BACKGROUND, 49)
        cells += [Cell(c, fg, bg) for c in raw[at:]]
        lines.append(cells)
    return Screen(lines)


class Screen:
    def __init__(self, lines):
        self.lines = lines

    def text(self, row):
        return "".join(cell.char for cell in self.lines[row]).rstrip(" ")

    def texts(self):
        """Every line's text, trailing blanks and trailing empty lines dropped."""
        texts = [self.text(row) for row in range(len(self.lines))]
        while texts and not texts[-1]:
            texts.pop()
        return texts

    def colours(self, row):
        """The set of (fg, bg) of the characters on a line that are not blank."""
        return {(c.fg, c.bg) for c in self.lines[row] if c.char != " "}

    def colour(self, row):
        """The one (foreground, background) of a line's visible characters."""
        found = self.colours(row)
        if len(found) != 1:
            raise AssertionError(f"line {row} {self.text(row)!r} has colours {found}")
        return found.pop()

    def row_of(self, text):
        for row in range(len(self.lines)):
            if self.text(row) == text:
                return row
        raise AssertionError(f"{text!r} is not on the screen:\n" + "\n".join(self.texts()))
