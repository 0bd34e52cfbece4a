// The floor the page's first prompt is measured against (bench/web.mjs):
// the page's own document, styles and terminal widget, asked for as the
// page asks for them, writing the bytes the game writes for its first
// screen, with no game, no WebAssembly and no line discipline. It marks
// the moment the widget has drawn them as the page marks its prompts.
const build = new URL(import.meta.url).search;
const { Terminal } = await import(`./xterm.mjs${build}`);

const theme = {
  background: '#000000', foreground: '#c0c0c0', cursor: '#c0c0c0',
  brightGreen: '#00ff00', brightMagenta: '#ff00ff',
};
const view = document.getElementById('terminal');
const terminal = new Terminal({
  cols: 80, rows: 25, fontFamily: 'monospace', fontSize: Number.parseFloat(getComputedStyle(view).fontSize),
  theme, scrollback: 0, convertEol: true,
});
terminal.open(view);
terminal.focus();
terminal.write("\x1b[?1049h\x1b[H\x1b[2J\x1b[0;92;40mLe jeu du pendue\nDemander a un autre jouer d'entrer le mot : ", () => {
  view.setAttribute('aria-busy', 'false');
  performance.mark('pendu:waiting');
});
