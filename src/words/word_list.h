#pragma once

// A list of words, one a line, read from a file's bytes: what a line may
// hold, how its letters are folded into keys, and what is said of a line
// that cannot be played.
#include "platform/platform.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pendu {

// The words a game alone draws from, all different. Each lies, folded,
// where its line was in the file's bytes, followed by a blank or a line
// end; every byte of a word is one a key types (0x21 to 0x7E). A million
// words cost their file and four bytes each.
struct WordList {
    platform::Bytes letters;
    platform::LargeVector<std::uint32_t>
        starts; // of each word in letters, in the order first given
};

std::size_t wordCount(const WordList& words);
std::string_view wordAt(const WordList& words, std::size_t index);

// What makes a file no list of words.
struct WordListFault {
    enum class Kind {
        BlankInWord,        // a line holds two words or more: a guess is one token
        NoBreakSpaceInWord, // the same, with a no-break space between them
        ControlCharacter,   // C0, DEL or C1: a terminal would obey it
        UntypableCharacter, // a character no key types as one (Cyrillic, emoji...)
        NotUtf8,            // bytes that are no UTF-8: character holds the first
        Utf16,              // the list was saved in UTF-16
        NoWord,             // nothing but empty lines and comments
    } kind;
    std::size_t line = 0;   // counted from 1; 0 when no one line is at fault
    char32_t character = 0; // the character at fault, or the byte for NotUtf8

    bool operator==(const WordListFault&) const = default;
};

struct WordListReading {
    WordList words;
    std::optional<WordListFault> fault; // the first one, in the file's order
    // Memory the reading used and no longer needs, room for a deck's
    // cards: dealing from it spares a deck pages of its own.
    platform::LargeVector<std::uint32_t> spare;
};

// Reads a list of words, one a line, from a file's bytes, in UTF-8. Lines
// end with LF or CR LF. Blanks, no-break spaces (U+00A0, U+202F) and
// byte-order marks around a word are dropped, and a byte-order mark
// anywhere (lists joined end to end) is skipped; empty lines and lines
// whose first character is '#' are skipped. Every letter is folded into
// the keys that type it: the letters of Latin-1 and Latin Extended-A lose
// their diacritics (é as e, ñ as n, ł as l), ligatures and ß are spelt out
// (œ as oe, ß as ss, capitals to capitals), combining accents after a
// letter are dropped, the typographic apostrophe is ' and the Unicode
// hyphens are -. Any other character faults its line, as do bytes that
// are not UTF-8 and a list in UTF-16. A word given twice is kept once, in
// its first place. Throws std::bad_alloc when the list does not fit in
// memory, or is longer than platform::largestFile.
WordListReading readWordList(platform::Bytes bytes);
// The same for bytes read from elsewhere, copied first.
WordListReading readWordList(std::string_view text);

// Why a list at fault cannot be played, in French: "aucun mot dans la
// liste", "le caractere ... ne se tape pas d'une seule touche"...
std::string wordListFaultReason(const WordListFault& fault);

// The line said on standard error for a fault of the named file, line end
// included: "pendu: FICHIER:LIGNE : ..." when one line is at fault.
std::string wordListFaultText(std::string_view fileName, const WordListFault& fault);

} // namespace pendu
