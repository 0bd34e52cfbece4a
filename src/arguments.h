#pragma once

#include <cstdint>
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
        BadGameCount
    } kind = Kind::Play;
    std::string unknownOption; // for UnknownOption: the argument as given
    bool alone = false;        // --seul (-s), or --mots: the words come from a list
    std::string wordsFile;     // --mots: that list's file; empty for the list that ships
    std::int32_t games = 0;    // --parties: how many games to play; 0 for no limit
};

// The most games --parties takes: more than anyone plays, well inside the
// counter's range.
inline constexpr std::int32_t maxGameCount = 1'000'000;

// The first argument that is not an option ends the reading, as unknown,
// and so does one after "--", which ends the options; otherwise --help (or
// -h) wins over --version, and either over a game. --mots takes its file
// name as the next argument, whatever it is, or after "=" in the same one,
// and a later --mots wins over an earlier one; --parties takes its number
// the same way, and so does a later one win.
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

} // namespace pendu
