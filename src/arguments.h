#pragma once

#include "calendar/date.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pendu {

// What the command line asks for: a game for two, a game alone, or an
// answer given before any game starts, without touching the screen.
struct Request {
    enum class Kind {
        Play,
        Help,
        Version,
        UnknownOption,
        MissingWordsFile,
        BadGameCount,
        BadDate,
        DailyWithOtherGames
    } kind = Kind::Play;
    std::string unknownOption; // for UnknownOption: the argument as given
    bool alone = false;        // --seul (-s), or --mots: the words come from a list
    std::string wordsFile;     // --mots: that list's file; empty for the list that ships
    std::int32_t games = 0;    // --parties: how many games to play; 0 for no limit
    bool daily = false;        // --jour (-j): one game alone on the word of a day
    std::optional<Date> day;   // --jour's date; none for today
};

// The most games --parties takes: more than anyone plays, well inside the
// counter's range.
inline constexpr std::int32_t maxGameCount = 1'000'000;

// The first argument that is not an option ends the reading, as unknown,
// and so does one after "--", which ends the options; otherwise --help (or
// -h) wins over --version, and either over a game. --mots takes its file
// name as the next argument, whatever it is, or after "=" in the same one,
// and a later --mots wins over an earlier one; --parties takes its number
// the same way, and so does a later one win. --jour takes its date after
// "=", or as the next argument unless that one starts with "-" (the game
// takes no other operand, and no date starts so); without one it plays
// today's word, and a later --jour wins. --jour plays one game alone: with
// --seul it is the same, with --mots or --parties it is refused, unless
// an answer is asked for.
Request readArguments(int argc, const char* const* argv);

// What pendu --help prints on standard output.
std::string_view usageText();
// What pendu --version prints on standard output.
std::string versionText();
// The line pendu prints on standard error for an argument it does not know.
std::string unknownOptionText(std::string_view option);
// The line pendu prints on standard error for --mots without a file name.
std::string_view missingWordsFileText();
// The line pendu prints on standard error for --parties without a number
// of games it can play.
std::string_view badGameCountText();
// The line pendu prints on standard error for --jour with something that
// is not a date of the calendar.
std::string_view badDateText();
// The line pendu prints on standard error for --jour with --mots or
// --parties.
std::string_view dailyWithOtherGamesText();
// The line pendu prints on standard error for a day before the first that
// has a word.
std::string_view dayBeforeFirstText();

} // namespace pendu
