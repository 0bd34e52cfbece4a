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

// One line on standard error for output the player did not get.
int reportWriteError(int error) {
    std::fprintf(stderr, "pendu: erreur d'ecriture : %s\n", std::strerror(error));
    return 1;
}

// An answer to the command line, on standard output or standard error.
int answer(std::string_view text, std::FILE* stream, int status) {
    std::fwrite(text.data(), 1, text.size(), stream);
    if (std::fflush(stream) != 0 || std::ferror(stream) != 0) {
        return reportWriteError(errno);
    }
    return status;
}

int play() {
    const pendu::platform::StandardStreams standard = pendu::platform::openStandardStreams();
    pendu::Console console(standard.in, standard.out, standard.screen);
    console.start();
    try {
        pendu::GameLoop(console);
    } catch (const std::bad_alloc&) {
        console.finish();
        std::fputs("pendu: le mot est trop long pour la memoire disponible\n", stderr);
        return 1;
    }
    console.finish();
    if (const int error = standard.output.error(); error != 0) {
        return reportWriteError(error);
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
