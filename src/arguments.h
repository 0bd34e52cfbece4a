#pragma once

#include <string>
#include <string_view>

namespace pendu {

// What the command line asks for: a game for two, a game alone, or an
// answer given before any game starts, without touching the screen.
struct Request {
    enum class Kind { Play, Help, Version, UnknownOption, MissingWordsFile } kind = Kind::Play;
    std::string unknownOption; // for UnknownOption: the argument as given
    bool alone = false;        // --seul (-s), or --mots: the words come from a list
    std::string wordsFile;     // --mots: that list's file; empty for the list that ships
};

// The first argument that is not an option ends the reading, as unknown,
// and so does one after "--", which ends the options; otherwise --help (or
// -h) wins over --version, and either over a game. --mots takes its file
// name as the next argument, whatever it is, or after "=" in the same one,
// and a later --mots wins over an earlier one.
Request readArguments(int argc, const char* const* argv);

// What pendu --help prints on standard output.
std::string_view usageText();
// What pendu --version prints on standard output.
std::string versionText();
// The line pendu prints on standard error for an argument it does not know.
std::string unknownOptionText(std::string_view option);
// The line pendu prints on standard error for --mots without a file name.
std::string_view missingWordsFileText();

} // namespace pendu
