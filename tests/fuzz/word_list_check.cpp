#include "word_list_check.h"

#include "console/console.h"
#include "words/word_list.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace pendu::fuzz {
namespace {

// The accented letters the reader folds all start with one of these bytes,
// followed by a byte from 0x80 up.
bool holdsAnAccentToFold(std::string_view word) {
    for (std::size_t at = 0; at + 1 < word.size(); ++at) {
        const unsigned char lead = static_cast<unsigned char>(word[at]);
        const unsigned char next = static_cast<unsigned char>(word[at + 1]);
        if (lead == 0xC3 && next >= 0x80 && next <= 0xBF) {
            // The letters the reader folds, from À to ÿ; the others (ß, ñ,
            // ×, ...) stay.
            static const std::string folded = "\x80\x82\x84\x86\x87\x88\x89\x8A\x8B\x8E\x8F\x94"
                                              "\x96\x99\x9B\x9C\xA0\xA2\xA4\xA6\xA7\xA8\xA9\xAA"
                                              "\xAB\xAE\xAF\xB4\xB6\xB9\xBB\xBC\xBF";
            if (folded.find(static_cast<char>(next)) != std::string::npos) {
                return true;
            }
        }
        if (lead == 0xC5 && (next == 0x92 || next == 0x93 || next == 0xB8)) {
            return true;
        }
    }
    return false;
}

struct Read {
    std::vector<std::string> words;
    bool faulty = false;
    WordListFault fault{WordListFault::Kind::NoWord, 0};

    bool operator==(const Read&) const = default;
};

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

std::string withCarriageReturns(std::string_view bytes) {
    std::string text;
    for (const char byte : bytes) {
        if (byte == '\n') {
            text += '\r';
        }
        text += byte;
    }
    return text;
}

} // namespace

std::string checkWordList(std::string_view bytes) {
    const Read got = read(std::string(bytes));
    if (got.faulty != got.words.empty()) {
        return got.faulty ? "words beside a fault" : "no word and no fault";
    }
    const std::size_t lines =
        static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    if (got.faulty) {
        const bool named = got.fault.kind == WordListFault::Kind::BlankInWord;
        if (named ? got.fault.line < 1 || got.fault.line > lines : got.fault.line != 0) {
            return "a fault on line " + std::to_string(got.fault.line) + " of " +
                   std::to_string(lines);
        }
    }
    if (got.words.size() > lines) {
        return "more words than lines";
    }
    std::set<std::string> seen;
    for (const std::string& word : got.words) {
        if (word.empty()) {
            return "an empty word";
        }
        if (std::any_of(word.begin(), word.end(), isTokenSpace)) {
            return "a word with a blank: " + word;
        }
        if (holdsAnAccentToFold(word)) {
            return "a word with an accent left: " + word;
        }
        if (!seen.insert(word).second) {
            return "a word given twice: " + word;
        }
    }
    if (read(withCarriageReturns(bytes)) != got) {
        return "read otherwise with CR LF line ends";
    }
    if (!bytes.starts_with("\xEF\xBB\xBF") && read("\xEF\xBB\xBF" + std::string(bytes)) != got) {
        return "read otherwise after a byte-order mark";
    }
    return "";
}

} // namespace pendu::fuzz
