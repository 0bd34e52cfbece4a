#include "words/word_list.h"

#include "console/console.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace pendu {
namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// A French accented letter in UTF-8 and the letters the game writes for it.
struct Folding {
    std::string_view accented;
    std::string_view plain;
};
constexpr Folding foldings[] = {
    {"\xC3\xA0", "a"},  {"\xC3\xA2", "a"},  {"\xC3\xA4", "a"},  {"\xC3\xA7", "c"},
    {"\xC3\xA9", "e"},  {"\xC3\xA8", "e"},  {"\xC3\xAA", "e"},  {"\xC3\xAB", "e"},
    {"\xC3\xAE", "i"},  {"\xC3\xAF", "i"},  {"\xC3\xB4", "o"},  {"\xC3\xB6", "o"},
    {"\xC3\xB9", "u"},  {"\xC3\xBB", "u"},  {"\xC3\xBC", "u"},  {"\xC3\xBF", "y"},
    {"\xC5\x93", "oe"}, {"\xC3\xA6", "ae"}, {"\xC3\x80", "A"},  {"\xC3\x82", "A"},
    {"\xC3\x84", "A"},  {"\xC3\x87", "C"},  {"\xC3\x89", "E"},  {"\xC3\x88", "E"},
    {"\xC3\x8A", "E"},  {"\xC3\x8B", "E"},  {"\xC3\x8E", "I"},  {"\xC3\x8F", "I"},
    {"\xC3\x94", "O"},  {"\xC3\x96", "O"},  {"\xC3\x99", "U"},  {"\xC3\x9B", "U"},
    {"\xC3\x9C", "U"},  {"\xC5\xB8", "Y"},  {"\xC5\x92", "OE"}, {"\xC3\x86", "AE"},
};

// Folding a word in place is safe only if it never makes the word longer.
constexpr bool foldingsNeverLengthen() {
    for (const Folding& folding : foldings) {
        if (folding.plain.size() > folding.accented.size() || folding.accented.size() != 2) {
            return false;
        }
    }
    return true;
}
static_assert(foldingsNeverLengthen());

constexpr bool mayStartAnAccent(char byte) {
    return byte == '\xC3' || byte == '\xC5';
}

// The folding of the accented letter at the start of the bytes, if any.
const Folding* foldingAt(std::string_view bytes) {
    for (const Folding& folding : foldings) {
        if (bytes.starts_with(folding.accented)) {
            return &folding;
        }
    }
    return nullptr;
}

// Copies the word's bytes to where, which is never after them, the accents
// folded; returns the end of the copy.
char* foldInto(char* where, const char* from, const char* end) {
    while (from != end) {
        const char* const accent = std::find_if(from, end, mayStartAnAccent);
        const std::size_t plain = static_cast<std::size_t>(accent - from);
        std::memmove(where, from, plain);
        where += plain;
        from = accent;
        if (from == end) {
            break;
        }
        if (const Folding* folding = foldingAt({from, static_cast<std::size_t>(end - from)})) {
            std::memcpy(where, folding->plain.data(), folding->plain.size());
            where += folding->plain.size();
            from += folding->accented.size();
        } else {
            *where++ = *from++;
        }
    }
    return where;
}

std::uint64_t hashOf(std::string_view bytes) {
    // FNV-1a: short words, few collisions, no setup.
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char byte : bytes) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3u;
    }
    return hash;
}

// The words of a list, each kept once, found by their bytes: an
// open-addressing table at most half full, so that a million words cost
// four bytes of table each. A slot holds a word's number (its index plus
// one: 0 is an empty slot) and, in the bits the number leaves free, more
// of its hash, so that another word's bytes are seldom read to tell it
// apart.
class KeptWords {
  public:
    explicit KeptWords(std::size_t wordCount) {
        if (wordCount >= std::numeric_limits<std::uint32_t>::max() / 2) {
            throw std::bad_alloc(); // billions of words: beyond any memory the game has
        }
        numberBits_ = static_cast<unsigned>(std::bit_width(wordCount));
        std::size_t size = 16;
        while (size < 2 * wordCount) {
            size *= 2;
        }
        slots_.assign(size, 0);
    }
    KeptWords(const KeptWords&) = delete;
    KeptWords& operator=(const KeptWords&) = delete;

    // Where the word of this hash is looked for first: fetched from memory
    // ahead of its turn, since a table this large is mostly not in the
    // cache, and lookups that wait for memory one by one cost most of the
    // reading of a long list.
    void fetchAhead(std::uint64_t hash) const {
        __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
    }

    // Keeps the word under this number (its index once kept) unless the
    // same bytes are kept already; false if they were.
    bool keep(const WordList& words, std::size_t number, std::string_view word,
              std::uint64_t hash) {
        const std::uint32_t tag = tagOf(hash);
        const std::uint32_t numberMask = (std::uint32_t{1} << numberBits_) - 1;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t held = slots_[slot];
            if (held == 0) {
                slots_[slot] = tag | static_cast<std::uint32_t>(number + 1);
                return true;
            }
            if ((held & ~numberMask) == tag && wordAt(words, (held & numberMask) - 1) == word) {
                return false;
            }
        }
    }

  private:
    // The hash's high bits, in the slot's bits above the word's number.
    std::uint32_t tagOf(std::uint64_t hash) const {
        return static_cast<std::uint32_t>((hash >> 32) << numberBits_);
    }

    unsigned numberBits_ = 0;
    std::vector<std::uint32_t> slots_;
};

// Drops every word given before in the list, keeping the first of each:
// the words after one dropped move down over it as they are reached, so
// the words kept so far are always the list's first ones, where wordAt
// finds them, and the others are still where they were laid.
void dropRepeatedWords(WordList& words) {
    const std::size_t count = wordCount(words);
    KeptWords kept(count);
    // Hashes of the next words, whose slots are on their way from memory.
    constexpr std::size_t lookahead = 16;
    std::uint64_t ahead[lookahead];
    for (std::size_t index = 0; index < count && index < lookahead; ++index) {
        ahead[index] = hashOf(wordAt(words, index));
        kept.fetchAhead(ahead[index]);
    }
    std::size_t keptCount = 0;
    std::size_t laid = 0;  // where the next word kept goes
    std::size_t start = 0; // where the word reached was laid
    for (std::size_t index = 0; index < count; ++index) {
        const std::size_t end = words.ends[index]; // not yet moved: keptCount <= index
        const std::string_view word(words.letters.data() + start, end - start);
        const std::uint64_t hash = ahead[index % lookahead];
        if (index + lookahead < count) {
            ahead[index % lookahead] = hashOf(wordAt(words, index + lookahead));
            kept.fetchAhead(ahead[index % lookahead]);
        }
        if (kept.keep(words, keptCount, word, hash)) {
            if (laid != start) {
                std::memmove(words.letters.data() + laid, word.data(), word.size());
            }
            laid += word.size();
            words.ends[keptCount++] = laid;
        }
        start = end;
    }
    words.ends.resize(keptCount);
    words.letters.resize(laid);
}

} // namespace

std::size_t wordCount(const WordList& words) {
    return words.ends.size();
}

std::string_view wordAt(const WordList& words, std::size_t index) {
    const std::size_t start = index == 0 ? 0 : words.ends[index - 1];
    return std::string_view(words.letters).substr(start, words.ends[index] - start);
}

WordListReading readWordList(std::string bytes) {
    const std::size_t lineCount =
        static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    // The words are laid out in the bytes themselves, each where its line
    // was or before: folding and dropping only ever shorten.
    WordList words{std::move(bytes), {}};
    words.ends.reserve(lineCount);

    char* const start = words.letters.data();
    const char* const end = start + words.letters.size();
    const char* next =
        words.letters.starts_with(byteOrderMark) ? start + byteOrderMark.size() : start;
    char* laid = start; // where the next word's bytes go
    for (std::size_t line = 1; next != end; ++line) {
        const char* lineEnd =
            static_cast<const char*>(std::memchr(next, '\n', static_cast<std::size_t>(end - next)));
        if (lineEnd == nullptr) {
            lineEnd = end;
        }
        const char* first = std::find_if_not(next, lineEnd, isTokenSpace);
        const char* last = lineEnd;
        while (last != first && isTokenSpace(last[-1])) {
            --last;
        }
        next = lineEnd == end ? end : lineEnd + 1;
        if (first == last || *first == '#') {
            continue;
        }
        if (std::find_if(first, last, isTokenSpace) != last) {
            return {{}, WordListFault{WordListFault::Kind::BlankInWord, line}};
        }
        laid = foldInto(laid, first, last);
        words.ends.push_back(static_cast<std::size_t>(laid - start));
    }
    if (words.ends.empty()) {
        return {{}, WordListFault{WordListFault::Kind::NoWord, 0}};
    }
    words.letters.resize(static_cast<std::size_t>(laid - start));
    dropRepeatedWords(words);
    return {std::move(words), std::nullopt};
}

std::string wordListFaultText(std::string_view fileName, const WordListFault& fault) {
    std::string text = "pendu: ";
    text += fileName;
    if (fault.line != 0) {
        text += ':';
        text += std::to_string(fault.line);
    }
    switch (fault.kind) {
    case WordListFault::Kind::BlankInWord:
        text += " : un blanc au milieu d'un mot (un seul mot par ligne)\n";
        break;
    case WordListFault::Kind::NoWord: text += " : aucun mot dans la liste\n"; break;
    }
    return text;
}

} // namespace pendu
