#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pendu {

// The words a game alone draws from, all different: their bytes one after
// the other in one string, and where each ends. A million words cost their
// bytes and one number each, not a string each.
struct WordList {
    std::string letters;
    std::vector<std::size_t> ends;
};

std::size_t wordCount(const WordList& words);
std::string_view wordAt(const WordList& words, std::size_t index);

// What makes a file no list of words.
struct WordListFault {
    enum class Kind {
        BlankInWord, // a line holds two words or more: a guess is one token
        NoWord,      // nothing but empty lines and comments
    } kind;
    std::size_t line = 0; // counted from 1; 0 when no one line is at fault

    bool operator==(const WordListFault&) const = default;
};

struct WordListReading {
    WordList words;
    std::optional<WordListFault> fault; // the first one, in the file's order
};

// Reads a list of words, one a line, from a file's bytes. Lines end with LF
// or CR LF; a UTF-8 byte-order mark at the start is skipped; blanks around
// a word are dropped; empty lines and lines whose first non-blank byte is
// '#' are skipped. French accented letters in UTF-8 lose their accent (é as
// e, œ as oe, É as E); every other byte stays as it is, case included. A
// word given twice is kept once. The bytes are taken over and the words
// laid out where they were, so a long list costs no second copy. Throws
// std::bad_alloc when the list does not fit in memory.
WordListReading readWordList(std::string bytes);

// The line said on standard error for a fault of the named file, line end
// included: "pendu: FICHIER:LIGNE : ..." when one line is at fault.
std::string wordListFaultText(std::string_view fileName, const WordListFault& fault);

} // namespace pendu
