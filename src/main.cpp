#include "arguments.h"
#include "console/console.h"
#include "error_text.h"
#include "game/game_loop.h"
#include "platform/descriptor_streams.h"
#include "platform/platform.h"
#include "words/built_in_words.h"
#include "words/daily_word.h"
#include "words/deck.h"
#include "words/word_list.h"

#include <cerrno>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// One line on standard error for a stream the game lost.
int reportStreamError(const char* what, int error) {
    std::fprintf(stderr, "pendu: erreur %s : %s\n", what, pendu::errorText(error));
    return 1;
}

// An answer to the command line, on standard output or standard error. A
// refusal keeps its own status even when it cannot be said (standard error
// closed): a script tells a usage error from a failure by it.
int answer(std::string_view text, std::FILE* stream, int status) {
    std::fwrite(text.data(), 1, text.size(), stream);
    if ((std::fflush(stream) != 0 || std::ferror(stream) != 0) && status == 0) {
        return reportStreamError("d'ecriture", errno);
    }
    return status;
}

// Plays until the input ends; false if a word did not fit in memory. The
// terminal is given back however this is left, before anything is said on
// standard error, so that it is said on the player's own screen.
template <typename Games> bool playedToTheEnd(pendu::Console& console, Games games) {
    struct Finish {
        pendu::Console& console;
        ~Finish() { console.finish(); }
    } finish{console};
    console.start();
    try {
        games(console);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

template <typename Games> int play(Games games) {
    const pendu::platform::StandardStreams standard = pendu::platform::openStandardStreams();
    pendu::Console console(standard.in, standard.out, standard.screen);
    if (!playedToTheEnd(console, games)) {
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

// One line on standard error about the list file, and the status to exit
// with.
int reportListFile(const std::string& file, std::string_view what, int status) {
    std::fprintf(stderr, "pendu: %s : %.*s\n", file.c_str(), static_cast<int>(what.size()),
                 what.data());
    return status;
}

// The game alone. The whole list is read, found right and dealt, before
// the screen is touched: a list at fault plays nothing.
int playAlone(const std::string& file, std::int32_t games) {
    std::optional<pendu::WordListReading> reading;
    std::optional<pendu::Deck> deck;
    try {
        if (file.empty()) {
            reading = pendu::readWordList(pendu::builtInWordList());
        } else {
            pendu::platform::FileBytes bytes = pendu::platform::readFile(file.c_str());
            if (bytes.error != 0) {
                return reportListFile(file, pendu::errorText(bytes.error), 2);
            }
            reading = pendu::readWordList(std::move(bytes.bytes));
        }
        if (reading->fault) {
            std::fputs(pendu::wordListFaultText(file, *reading->fault).c_str(), stderr);
            return 2;
        }
        deck = pendu::makeDeck(pendu::wordCount(reading->words), pendu::unforeseeableSeed(),
                               std::move(reading->spare));
    } catch (const std::bad_alloc&) {
        return reportListFile(file, "la liste est trop longue pour la memoire disponible", 1);
    }
    return play(
        [&](pendu::Console& console) { pendu::GameLoop(console, reading->words, *deck, games); });
}

// One game alone on the word of a day: the date given, or today where the
// player is.
int playDay(std::optional<pendu::Date> date) {
    if (!date) {
        date = pendu::platform::today();
        if (!date) {
            std::fputs("pendu: la date du jour est inconnue (pendu --jour AAAA-MM-JJ)\n", stderr);
            return 1;
        }
    }
    const std::int32_t number = pendu::dayNumber(*date);
    if (number < 1) {
        return answer(pendu::dayBeforeFirstText(), stderr, 2);
    }
    return play([&](pendu::Console& console) {
        pendu::playOneGameAlone(console, std::string(pendu::wordOfDay(number)));
    });
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments = pendu::platform::commandLineArguments(argc, argv);
    std::vector<const char*> argumentPointers;
    for (const std::string& argument : arguments) {
        argumentPointers.push_back(argument.c_str());
    }
    const pendu::Request request =
        pendu::readArguments(static_cast<int>(argumentPointers.size()), argumentPointers.data());
    switch (request.kind) {
    case pendu::Request::Kind::Play:
        if (request.daily) {
            return playDay(request.day);
        }
        if (request.alone) {
            return playAlone(request.wordsFile, request.games);
        }
        return play([&](pendu::Console& console) { pendu::GameLoop(console, request.games); });
    case pendu::Request::Kind::Help: return answer(pendu::usageText(), stdout, 0);
    case pendu::Request::Kind::Version: return answer(pendu::versionText(), stdout, 0);
    case pendu::Request::Kind::UnknownOption:
        return answer(pendu::unknownOptionText(request.unknownOption), stderr, 2);
    case pendu::Request::Kind::MissingWordsFile:
        return answer(pendu::missingWordsFileText(), stderr, 2);
    case pendu::Request::Kind::BadGameCount: return answer(pendu::badGameCountText(), stderr, 2);
    case pendu::Request::Kind::BadDate: return answer(pendu::badDateText(), stderr, 2);
    case pendu::Request::Kind::DailyWithOtherGames:
        return answer(pendu::dailyWithOtherGamesText(), stderr, 2);
    }
    return 0;
}
