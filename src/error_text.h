#pragma once

namespace pendu {

// What went wrong with a file or a stream, in the game's own French,
// whatever the locale: for errno's value as the system, or Windows' C
// runtime, sets it. The rare errors it has no words for keep the system's
// text. One line, without accents, to follow "pendu: ... : ".
const char* errorText(int error);

} // namespace pendu
