#pragma once

#include <string>
#include <string_view>

namespace pendu {

// What the command line asks for. The game itself takes no argument; these
// are answered before it starts, without touching the screen.
struct Request {
    enum class Kind { Play, Help, Version, UnknownOption } kind = Kind::Play;
    std::string unknownOption; // for UnknownOption: the argument as given
};

// The first argument that is not an option ends the reading, as unknown,
// and so does one after "--", which ends the options; otherwise --help (or
// -h) wins over --version.
Request readArguments(int argc, const char* const* argv);

// What pendu --help prints on standard output.
std::string_view usageText();
// What pendu --version prints on standard output.
std::string versionText();
// The line pendu prints on standard error for an argument it does not know.
std::string unknownOptionText(std::string_view option);

} // namespace pendu
