#include "arguments.h"
#include "console/console.h"
#include "game/game_loop.h"
#include "platform/descriptor_streams.h"
#include "platform/platform.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

namespace {

// One line on standard error for a stream the game lost.
int reportStreamError(const char* what, int error) {
    std::fprintf(stderr, "pendu: erreur %s : %s\n", what, std::strerror(error));
    return 1;
}

// An answer to the command line, on standard output or standard error.
int answer(std::string_view text, std::FILE* stream, int status) {
    std::fwrite(text.data(), 1, text.size(), stream);
    if (std::fflush(stream) != 0 || std::ferror(stream) != 0) {
        return reportStreamError("d'ecriture", errno);
    }
    return status;
}

// Plays until the input ends; false if a word did not fit in memory. The
// terminal is given back however this is left, before anything is said on
// standard error, so that it is said on the player's own screen.
bool playedToTheEnd(pendu::Console& console) {
    struct Finish {
        pendu::Console& console;
        ~Finish() { console.finish(); }
    } finish{console};
    console.start();
    try {
        pendu::GameLoop(console);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

int play() {
    const pendu::platform::StandardStreams standard = pendu::platform::openStandardStreams();
    pendu::Console console(standard.in, standard.out, standard.screen);
    if (!playedToTheEnd(console)) {
        std::fputs("pendu: le mot est trop long pour la memoire disponible\n", stderr);
        return 1;
    }
    using Stream = pendu::platform::FirstFailure::Stream;
    switch (standard.failures.stream()) {
    case Stream::None: return 0;
    case Stream::Input: return reportStreamError("de lecture", standard.failures.error());
    case Stream::Output: return reportStreamError("d'ecriture", standard.failures.error());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const pendu::Request request = pendu::readArguments(argc, argv);
    switch (request.kind) {
    case pendu::Request::Kind::Play: return play();
    case pendu::Request::Kind::Help: return answer(pendu::usageText(), stdout, 0);
    case pendu::Request::Kind::Version: return answer(pendu::versionText(), stdout, 0);
    case pendu::Request::Kind::UnknownOption:
        return answer(pendu::unknownOptionText(request.unknownOption), stderr, 2);
    }
    return 0;
}
