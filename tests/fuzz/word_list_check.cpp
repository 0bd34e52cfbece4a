/*
 * Reads bytes as a word list through readWordList and checks the reading against its rules,
 * returning the first broken rule as text or an empty string when none is broken. read copies a
 * reading into a Read that compares by value. That lets the same bytes be rewritten and read
 * again: one word a line, CR LF ends, a byte-order mark at each line start, and a no-break space
 * around each line. Each of those readings must equal the first one, fault included.
 */
#include "word_list_check.h"

#include "words/word_list.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace pendu::fuzz {
namespace {

struct Read {
    std::vector<std::string> words;
    bool faulty = false;
    WordListFault fault{WordListFault::Kind::NoWord, 0};

    bool operator==(const Read&) const = default;
};

// Copies every word by index through wordCount and wordAt, then the fault if the reading has one.
Read read(std::string bytes) {
    const WordListReading reading = readWordList(std::move(bytes));
    Read result;
    for (std::size_t index = 0; index < wordCount(reading.words); ++index) {
        result.words.emplace_back(wordAt(reading.words, index));
    }
    if (reading.fault) {
        result.faulty = true;
        result.fault = *reading.fault;
    }
    return result;
}

// The bytes with each line's end or start given more bytes, as said.
std::string withEachLine(std::string_view bytes, std::string_view before, std::string_view after) {
    // The text starts with before so the first line gets it too; each '\n' has after put ahead of
    // it and before put behind it. Example: "ab\ncd" with before "<" and after ">" gives
    // "<ab>\n<cd", so a last line with no '\n' gets no after.
    std::string text(before);
    for (const char byte : bytes) {
        if (byte == '\n') {
            text += after;
            text += byte;
            text += before;
        } else {
            text += byte;
        }
    }
    return text;
}

// Only '!' through '~' pass; space, control bytes, DEL and every byte from 0x80 up fail, whether
// char is signed or not.
bool typedByKeys(char byte) {
    return byte > ' ' && byte < '\x7f';
}

} // namespace

std::string checkWordList(std::string_view bytes) {
    const Read got = read(std::string(bytes));
    // A faulty reading must hold no word, and a faultless one at least one.
    if (got.faulty != got.words.empty()) {
        return got.faulty ? "words beside a fault" : "no word and no fault";
    }
    // Newlines plus one, so empty bytes count as one line and a trailing '\n' adds an empty last
    // line: "a\nb\n" counts 3.
    const std::size_t lines =
        static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    if (got.faulty) {
        const bool named = got.fault.kind != WordListFault::Kind::NoWord;
        if (named ? got.fault.line < 1 || got.fault.line > lines : got.fault.line != 0) {
            return "a fault on line " + std::to_string(got.fault.line) + " of " +
                   std::to_string(lines);
        }
    }
    // A line can yield at most one word.
    if (got.words.size() > lines) {
        return "more words than lines";
    }
    std::set<std::string> seen;
    std::string written;
    for (const std::string& word : got.words) {
        if (word.empty()) {
            return "an empty word";
        }
        if (!std::all_of(word.begin(), word.end(), typedByKeys)) {
            return "a word with a byte no key types alone: " + word;
        }
        // A leading '#' would read as a comment line when written back.
        if (word.front() == '#') {
            return "a word that reads as a comment: " + word;
        }
        if (!seen.insert(word).second) {
            return "a word given twice: " + word;
        }
        // The one-word-a-line form, read again below.
        written += word + '\n';
    }
    // Only a faultless reading is rewritten: a faulty one has no words, so written would be empty
    // and could not read back as the same fault.
    if (!got.faulty && read(written) != got) {
        return "the words read otherwise once written one a line";
    }
    // Each variant must give the very same words and the same fault kind and line, so the added
    // bytes may neither change a word nor move a fault.
    if (read(withEachLine(bytes, "", "\r")) != got) {
        return "read otherwise with CR LF line ends";
    }
    if (read(withEachLine(bytes, "\xEF\xBB\xBF", "")) != got) {
        return "read otherwise after a byte-order mark on every line";
    }
    if (read(withEachLine(bytes, "\xC2\xA0", "\xC2\xA0")) != got) {
        return "read otherwise with a no-break space around every line";
    }
    return "";
}

} // namespace pendu::fuzz
