#pragma once

#include <string>
#include <string_view>

namespace pendu::fuzz {

// Plays a whole session in memory, as a pipe and as each kind of terminal
// sees it, and checks the transcript against the rules of the game: only
// the game's own texts, the input's tokens and the figure's characters;
// chances that count down from 10 by one, at most eleven a game; each game
// over exactly when the word is typed, the found-letter count reaches its
// length, or at the eleventh miss; the same text in every form. Returns
// what is wrong, or an empty string.
std::string checkSession(std::string_view input);

// The rules part of that check, for one plain transcript of that input.
std::string checkTranscript(std::string_view input, std::string_view transcript);

} // namespace pendu::fuzz
