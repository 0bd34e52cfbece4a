// A web page: the game reads what the player types in the page's terminal
// and writes to it. The page hands input over as a terminal in cooked mode
// would, a line at a time; Asyncify lets a read wait for it without the
// game's loop returning to the browser.
#include "platform/descriptor_streams.h"
#include "platform/platform.h"
#include "words/word_list.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <emscripten.h>
#include <new>
#include <string>

// Waits for the page's next input: at most size bytes, none once the
// player has ended the input.
EM_ASYNC_JS(int, readFromPage, (char* buffer, int size), {
    const bytes = await Module.penduRead(size);
    HEAPU8.set(bytes, buffer);
    return bytes.length;
});

// Hands the page what the game writes. Mostly the game goes on at once;
// after a long run of output (the mask of a very long word) the page has it
// go on in a task of its own, so as to draw in between.
EM_JS(void, writeToPage, (const char* bytes, int size), {
    Asyncify.handleSleep(function(goOn) {
        Module.penduWrite(
            HEAPU8.slice(bytes, bytes + size), function() { goOn(0); });
    });
});

// The browser's local date, as the number AAAAMMJJ: its clock and time
// zone, asked for directly, since the C library's time zone code would
// add 2 KB to the page's script for the same answer.
EM_JS(int, todayInPage, (), {
    const now = new Date();
    return now.getFullYear() * 10000 + (now.getMonth() + 1) * 100 + now.getDate();
});

// The size of the file the page handed the module under that name, or -1
// if it handed none; the file is then the one copyFileFromPage copies.
EM_JS(int, fileSizeInPage, (const char* name, int length), {
    const files = Module.penduFiles || {};
    const file = files[new TextDecoder().decode(HEAPU8.subarray(name, name + length))];
    Module.penduFileAsked = file;
    return file ? file.length : -1;
});

EM_JS(void, copyFileFromPage, (char* buffer), {
    HEAPU8.set(Module.penduFileAsked, buffer);
    Module.penduFileAsked = undefined;
});

namespace pendu::platform {
namespace {

int chunk(std::size_t size) {
    return size < INT_MAX ? static_cast<int>(size) : INT_MAX;
}

} // namespace

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    return {argv, argv + argc};
}

long readBytes(int /*fd*/, char* buffer, std::size_t size) {
    return readFromPage(buffer, chunk(size));
}

long writeBytes(int /*fd*/, const char* bytes, std::size_t size) {
    const int count = chunk(size);
    writeToPage(bytes, count);
    return count;
}

// The page's terminal understands escape sequences and draws bright
// colours on black, as the game asks.
StandardStreams openStandardStreams() {
    StandardDescriptorStreams& streams = standardDescriptorStreams();
    return {streams.in, streams.out, streams.failures, {ScreenKind::Ansi, nullptr, nullptr}};
}

// The word list of a game alone, or a challenge's word: the page hands its
// files to the module before main, by name, as bytes. Asked of the page
// directly: an in-memory file system would add 48 KB to the page's script
// for a file read once.
FileBytes readFile(const char* path) {
    const int size = fileSizeInPage(path, chunk(std::strlen(path)));
    if (size < 0) {
        return {{}, ENOENT};
    }
    if (static_cast<std::size_t>(size) > largestFile) {
        throw std::bad_alloc();
    }
    FileBytes file;
    file.bytes.resize(static_cast<std::size_t>(size));
    copyFileFromPage(file.bytes.data());
    return file;
}

std::optional<Date> today() {
    const int date = todayInPage();
    return calendarDate(date / 10000, date / 100 % 100, date % 100);
}

} // namespace pendu::platform

// Why the game would refuse a challenge's word, for the page to say so
// before it makes a link or plays one. The page plays a challenge as a
// list of one word: the word's UTF-8 bytes and a line end, which is what
// is read here, by the game's own reader. Returns the reason the game
// gives on standard error for that list, in French, without its
// "pendu: FICHIER:LIGNE : " and its line end ("le caractere ... ne se
// tape pas d'une seule touche", "aucun mot dans la liste" for a word that
// starts with '#'...), or an empty string for a word the game plays. The
// text lives until the next call. It touches nothing else of the module,
// so it may be called before main, or instead of it:
//   module.ccall('pendu_word_refusal', 'string', ['array', 'number'], [bytes, bytes.length])
extern "C" EMSCRIPTEN_KEEPALIVE const char* pendu_word_refusal(const char* bytes, int size) {
    static std::string reason;
    std::string list(bytes, static_cast<std::size_t>(size < 0 ? 0 : size));
    list += '\n';
    try {
        const pendu::WordListReading reading = pendu::readWordList(std::string_view(list));
        reason = reading.fault ? pendu::wordListFaultReason(*reading.fault) : std::string();
    } catch (const std::bad_alloc&) {
        reason = "la liste est trop longue pour la memoire disponible";
    }
    return reason.c_str();
}
