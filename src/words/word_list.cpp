// The word list reader. Sections: the characters a line may hold and what
// each folds into; the reading of one line, whole for a line of plain
// bytes, else a run of plain bytes or a character at a time; the table
// that keeps each word once; the reading of a whole list; what is said of
// a fault.
#include "words/word_list.h"

#include "console/console.h"
#include "platform/platform.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>
#include <utility>

namespace pendu {
namespace {

// --- Characters ---------------------------------------------------------------

// The bytes a key types as one, and so the only ones a word keeps.
constexpr bool isPlain(char byte) {
    return byte > ' ' && byte < '\x7f';
}
constexpr std::size_t plainByteCount = 0x7e - 0x21 + 1;

// Every byte after a word ends it: there is always one, and it is never
// plain.
constexpr bool endsWord(char byte) {
    return !isPlain(byte);
}

constexpr char32_t noBreakSpace = 0xa0;
constexpr char32_t narrowNoBreakSpace = 0x202f;
constexpr char32_t byteOrderMark = 0xfeff;

// The letters of Latin-1 (from U+00C0) and Latin Extended-A (U+0100 to
// U+017F) as keys type them, one character for each: the letter without
// its diacritics; '.' for the two signs that are no letter (× and ÷), '2'
// for the letters written with two (below).
constexpr std::string_view latinLetters =
    "AAAAAA2CEEEEIIIIDNOOOOO.OUUUUY22aaaaaa2ceeeeiiiidnooooo.ouuuuy2y"
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIi"
    "Ii22JjKkqLlLlLlLlLlNnNnNn2NnOoOoOo22RrRrRrSsSsSs"
    "SsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
constexpr char32_t firstLatinLetter = 0xc0;
static_assert(latinLetters.size() == 0x180 - firstLatinLetter);

struct Spelling {
    char32_t letter;
    std::string_view keys;
};
// Letters spelt with two keys, and the typographic characters of French
// text that stand for a key's own.
constexpr Spelling spellings[] = {
    {0xc6, "AE"},  {0xde, "TH"},  {0xdf, "ss"},  {0xe6, "ae"},  {0xfe, "th"},   {0x132, "IJ"},
    {0x133, "ij"}, {0x149, "'n"}, {0x152, "OE"}, {0x153, "oe"}, {0x1e9e, "SS"}, // ẞ
    {0x2bc, "'"},  {0x2019, "'"}, {0x2010, "-"}, {0x2011, "-"}, // apostrophes and hyphens
};

constexpr std::size_t utf8Length(char32_t character) {
    return character < 0x80 ? 1 : character < 0x800 ? 2 : character < 0x10000 ? 3 : 4;
}

// Folding a word where it lies is safe only if no character's keys are
// longer than the character.
constexpr bool foldingNeverLengthens() {
    for (const Spelling& spelling : spellings) {
        if (spelling.keys.size() > utf8Length(spelling.letter)) {
            return false;
        }
    }
    return utf8Length(firstLatinLetter) == 2 && utf8Length(0x17f) == 2;
}
static_assert(foldingNeverLengthens());

// Each letter of two keys has them.
constexpr bool everyDoubleLetterSpelt() {
    for (std::size_t index = 0; index < latinLetters.size(); ++index) {
        if (latinLetters[index] == '2' &&
            std::none_of(std::begin(spellings), std::end(spellings), [&](const Spelling& spelling) {
                return spelling.letter == firstLatinLetter + index;
            })) {
            return false;
        }
    }
    return true;
}
static_assert(everyDoubleLetterSpelt());

// The keys that type the character, or nothing for a character no key
// types as one.
std::string_view keysFor(char32_t character) {
    if (character >= firstLatinLetter && character < firstLatinLetter + latinLetters.size()) {
        const std::string_view key = latinLetters.substr(character - firstLatinLetter, 1);
        if (key != "2") {
            return key == "." ? std::string_view() : key;
        }
    }
    for (const Spelling& spelling : spellings) {
        if (spelling.letter == character) {
            return spelling.keys;
        }
    }
    return {};
}

constexpr bool isCombiningAccent(char32_t character) {
    return character >= 0x300 && character <= 0x36f;
}

// What a terminal obeys: C0 (whose blanks are taken apart), DEL and C1.
constexpr bool isControl(char32_t character) {
    return character < 0x20 || (character >= 0x7f && character <= 0x9f);
}

// One character of UTF-8: its code and its length, or a length of 0 for
// bytes that are no UTF-8 (a lone or missing continuation byte, an
// overlong form, a surrogate, beyond U+10FFFF).
struct Decoded {
    char32_t character;
    std::size_t length;
};

Decoded decode(const unsigned char* at, const unsigned char* end) {
    const unsigned char lead = *at;
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    unsigned char lowest = 0x80; // of the second byte: the first above an overlong form
    unsigned char highest = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        lowest = lead == 0xe0 ? 0xa0 : 0x80;
        highest = lead == 0xed ? 0x9f : 0xbf; // above is a surrogate
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        lowest = lead == 0xf0 ? 0x90 : 0x80;
        highest = lead == 0xf4 ? 0x8f : 0xbf; // above is past U+10FFFF
    } else {
        return {0, 0};
    }
    if (static_cast<std::size_t>(end - at) < length || at[1] < lowest || at[1] > highest) {
        return {0, 0};
    }
    char32_t character = lead & (0x7f >> length);
    for (std::size_t next = 1; next < length; ++next) {
        if ((at[next] & 0xc0) != 0x80) {
            return {0, 0};
        }
        character = (character << 6) | (at[next] & 0x3f);
    }
    return {character, length};
}

// A list saved in UTF-16 shows it on any line: its byte-order mark (FF FE
// or FE FF, never in UTF-8), or letters of ASCII each beside a NUL byte,
// as from the line's first NUL on.
bool looksLikeUtf16(std::string_view line) {
    if (line.find("\xff\xfe") != std::string_view::npos ||
        line.find("\xfe\xff") != std::string_view::npos) {
        return true;
    }
    const std::size_t nul = line.find('\0');
    return nul != std::string_view::npos && nul + 2 < line.size() && line[nul + 1] != '\0' &&
           line[nul + 2] == '\0';
}

// --- One line -------------------------------------------------------------------

// The first byte from `from` that is not plain, or end. Eight bytes at a
// time: most lines of a long list are plain bytes up to their line end.
// Inline, as its loop is the reading's own.
inline const char* endOfPlainBytes(const char* from, const char* end) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ones = 0x0101010101010101u;
        constexpr std::uint64_t highBits = 0x8080808080808080u;
        while (end - from >= 8) {
            std::uint64_t bytes;
            std::memcpy(&bytes, from, sizeof bytes);
            // The bytes below 0x21, and those from 0x7F up. A borrow or a
            // carry can mark a byte after a marked one, never before: the
            // lowest mark is exact.
            const std::uint64_t below = (bytes - ones * 0x21) & ~bytes & highBits;
            const std::uint64_t above = ((bytes + ones) | bytes) & highBits;
            if (const std::uint64_t marked = below | above; marked != 0) {
                return from + std::countr_zero(marked) / 8;
            }
            from += sizeof bytes;
        }
    }
    return std::find_if_not(from, end, isPlain);
}

// A line read: the word it holds, folded where it lay (none for an empty
// line or a comment), or its fault.
struct Line {
    char* word = nullptr;
    std::size_t length = 0;
    std::optional<WordListFault> fault;
};

Line faultOf(WordListFault::Kind kind, char32_t character = 0) {
    return {nullptr, 0, WordListFault{kind, 0, character}};
}

// A line of any bytes, up to its line end, read a run of plain bytes or a
// character at a time: what is dropped around the word, what faults it,
// and each character's keys written over the line from the word's first
// character on.
Line readLine(char* const start, char* const end) {
    // A list in UTF-16 faults every line, whatever else is wrong with it.
    const auto fault = [&](WordListFault::Kind kind, char32_t character = 0) {
        return looksLikeUtf16({start, static_cast<std::size_t>(end - start)})
                   ? faultOf(WordListFault::Kind::Utf16)
                   : faultOf(kind, character);
    };
    char* word = nullptr; // where the keys go, once the word has begun
    char* laid = nullptr;
    // A blank seen since the last character, and its kind: the fault of
    // the line if a character follows.
    bool inGap = false;
    WordListFault::Kind gap = WordListFault::Kind::BlankInWord;
    // The word begins, or goes on after a character of its own.
    const auto wordGoesOn = [&](char* at) {
        if (word == nullptr) {
            word = laid = at;
        }
        return !inGap;
    };
    for (char* at = start; at != end;) {
        if (char* const plainEnd = start + (endOfPlainBytes(at, end) - start); plainEnd != at) {
            if (word == nullptr && *at == '#') {
                return {};
            }
            if (!wordGoesOn(at)) {
                return fault(gap);
            }
            // Each its own key, moved down over what folding saved.
            const auto length = static_cast<std::size_t>(plainEnd - at);
            if (laid != at) {
                std::memmove(laid, at, length);
            }
            laid += length;
            at = plainEnd;
            continue;
        }
        const Decoded decoded = decode(reinterpret_cast<const unsigned char*>(at),
                                       reinterpret_cast<const unsigned char*>(end));
        if (decoded.length == 0) {
            return fault(WordListFault::Kind::NotUtf8, static_cast<unsigned char>(*at));
        }
        const char32_t character = decoded.character;
        if (character < 0x80 && isTokenSpace(static_cast<char>(character))) {
            gap = inGap ? gap : WordListFault::Kind::BlankInWord;
            inGap = word != nullptr; // blanks before the word are no gap in it
        } else if (character == noBreakSpace || character == narrowNoBreakSpace) {
            gap = inGap ? gap : WordListFault::Kind::NoBreakSpaceInWord;
            inGap = word != nullptr;
        } else if (character != byteOrderMark) {
            if (!wordGoesOn(at)) {
                return fault(gap);
            }
            if (isControl(character)) {
                return fault(WordListFault::Kind::ControlCharacter, character);
            }
            if (isCombiningAccent(character) && laid != word) {
                // The accent of the letter before it, which has lost it.
            } else if (const std::string_view keys = keysFor(character); !keys.empty()) {
                laid = std::copy(keys.begin(), keys.end(), laid);
            } else {
                return fault(WordListFault::Kind::UntypableCharacter, character);
            }
        }
        at += decoded.length;
    }
    if (word == nullptr) {
        return {};
    }
    *laid = '\n'; // the line's end or a byte of it already read
    return {word, static_cast<std::size_t>(laid - word), std::nullopt};
}

// --- Each word once -------------------------------------------------------------

// Eight bytes of the word from its byte at, in memory's order.
std::uint64_t eightBytesAt(const char* at) {
    std::uint64_t bytes;
    std::memcpy(&bytes, at, sizeof bytes);
    return bytes;
}

std::uint32_t fourBytesAt(const char* at) {
    std::uint32_t bytes;
    std::memcpy(&bytes, at, sizeof bytes);
    return bytes;
}

std::uint64_t hashOf(std::string_view word) {
    // Eight bytes a step, each multiplied in and its high bits folded
    // down: one or two multiplies for most words, where a byte-by-byte
    // hash chains one a byte. The last step reads the word's last bytes,
    // overlapping the step before: never a byte beyond the word.
    const auto step = [](std::uint64_t hash, std::uint64_t bytes) {
        hash = (hash ^ bytes) * 0x9e3779b97f4a7c15u;
        return hash ^ (hash >> 29);
    };
    const char* const start = word.data();
    const std::size_t length = word.size();
    std::uint64_t hash = length;
    if (length >= 8) {
        for (std::size_t at = 0; at + 8 < length; at += 8) {
            hash = step(hash, eightBytesAt(start + at));
        }
        hash = step(hash, eightBytesAt(start + length - 8));
    } else if (length >= 4) {
        hash =
            step(hash, fourBytesAt(start) | std::uint64_t{fourBytesAt(start + length - 4)} << 32);
    } else if (length > 0) {
        const auto byte = [&](std::size_t at) {
            return std::uint64_t{static_cast<unsigned char>(start[at])};
        };
        hash = step(hash, byte(0) | byte(length / 2) << 8 | byte(length - 1) << 16);
    }
    hash *= 0xd6e8feb86659fd93u;
    return hash ^ (hash >> 32);
}

// The words of a list, each kept once, found by their bytes: an
// open-addressing table. A slot holds a kept word's number (its index plus
// one: 0 is an empty slot) and, in the bits the number leaves free, more
// of its hash, so that another word's bytes are seldom read to tell it
// apart.
class KeptWords {
  public:
    // For at most this many different words, in this many slots.
    KeptWords(std::size_t mostWords, std::size_t slots)
        : numberBits_(static_cast<unsigned>(std::bit_width(mostWords))) {
        slots_.resize(slots); // all empty: the memory is zeroed
    }
    KeptWords(const KeptWords&) = delete;
    KeptWords& operator=(const KeptWords&) = delete;

    // Where the word of this hash is looked for first: fetched from memory
    // ahead of its turn, since a table this large is mostly not in the
    // cache, and lookups that wait for memory one by one cost most of the
    // reading of a long list.
    void fetchAhead(std::uint64_t hash) const { __builtin_prefetch(&slots_[slotOf(hash)]); }

    // Keeps the word, laid at start, unless the same bytes are kept
    // already; false if they were.
    bool keep(WordList& words, std::uint32_t start, std::size_t length, std::uint64_t hash) {
        const std::uint32_t numberMask = (std::uint32_t{1} << numberBits_) - 1;
        const std::uint32_t tag = static_cast<std::uint32_t>(hash) & ~numberMask;
        const char* const word = words.letters.data() + start;
        for (std::size_t slot = slotOf(hash);; slot = slot + 1 == slots_.size() ? 0 : slot + 1) {
            const std::uint32_t held = slots_[slot];
            if (held == 0) {
                words.starts.push_back(start);
                slots_[slot] = tag | static_cast<std::uint32_t>(words.starts.size());
                return true;
            }
            if ((held & ~numberMask) == tag) {
                // A kept word lies before this one: comparing its bytes
                // reads nothing past the list.
                const char* const kept =
                    words.letters.data() + words.starts[(held & numberMask) - 1];
                if (std::memcmp(kept, word, length) == 0 && endsWord(kept[length])) {
                    return false;
                }
            }
        }
    }

    // The table's memory, for what comes after the reading.
    platform::LargeVector<std::uint32_t> release() && { return std::move(slots_); }

  private:
    // The hash's high half spread over the slots.
    std::size_t slotOf(std::uint64_t hash) const {
        return static_cast<std::size_t>(((hash >> 32) * slots_.size()) >> 32);
    }

    unsigned numberBits_;
    platform::LargeVector<std::uint32_t> slots_;
};

// The most different words a list of this many lines and bytes can hold:
// each word takes a line, and every word of three keys or more takes four
// bytes of it at least, its line end included.
std::size_t mostWordsIn(std::size_t lines, std::size_t bytes) {
    constexpr std::size_t shortWords = plainByteCount + plainByteCount * plainByteCount;
    return std::min(lines, bytes / 4 + shortWords);
}

// The line ends of the bytes. Counted in runs of 255 bytes, whose count
// fits a byte: the compiler then compares and counts many bytes an
// instruction.
std::size_t lineEndsIn(std::string_view bytes) {
    std::size_t count = 0;
    for (std::size_t run = 0; run < bytes.size(); run += 255) {
        const std::string_view part = bytes.substr(run, 255);
        unsigned char inRun = 0;
        for (const char byte : part) {
            inRun = static_cast<unsigned char>(inRun + (byte == '\n'));
        }
        count += inRun;
    }
    return count;
}

// The memory of a list's words beyond its bytes: room for the start of
// each word it may hold, and the slots of its table, at most three
// quarters full, or up to fifteen sixteenths for words so short that the
// list's bytes cannot spare more. Both take no more than twice the list's
// bytes, less what the file's memory took beyond them, and each is given
// whole large pages where that leaves room.
struct MemoryPlan {
    std::size_t starts;
    std::size_t slots;
};

MemoryPlan memoryPlanFor(std::size_t mostWords, std::size_t listBytes, std::size_t fileExtra) {
    constexpr std::size_t entry = sizeof(std::uint32_t); // a start or a slot
    const std::size_t budget = 2 * listBytes > fileExtra ? 2 * listBytes - fileExtra : 0;
    const std::size_t fewestSlots = mostWords + mostWords / 15 + 1;
    const std::size_t mostSlots = mostWords + mostWords / 3 + 1;
    std::size_t starts = mostWords * entry;
    if (platform::inLargePages(starts) + fewestSlots * entry <= budget) {
        starts = platform::inLargePages(starts);
    }
    std::size_t table =
        std::clamp(budget > starts ? budget - starts : 0, fewestSlots * entry, mostSlots * entry);
    if (starts + platform::inLargePages(table) <= budget) {
        table = platform::inLargePages(table);
    }
    return {starts / entry, table / entry};
}

// A word found and its hash, while its slot is on its way from memory.
struct Pending {
    std::uint32_t start;
    std::uint32_t length;
    std::uint64_t hash;
};

} // namespace

// --- The list -------------------------------------------------------------------

// The 32-bit starts of the words reach every byte of a list, and a slot
// of the table has bits left for a tag beside a word's number.
static_assert(platform::largestFile < std::numeric_limits<std::uint32_t>::max());
static_assert(std::bit_width(platform::largestFile / 4 + plainByteCount * (plainByteCount + 1)) <=
              28);

std::size_t wordCount(const WordList& words) {
    return words.starts.size();
}

std::string_view wordAt(const WordList& words, std::size_t index) {
    const char* const start = words.letters.data() + words.starts[index];
    const char* const end = endOfPlainBytes(start, words.letters.data() + words.letters.size());
    return {start, static_cast<std::size_t>(end - start)};
}

WordListReading readWordList(std::string_view text) {
    return readWordList(platform::Bytes(text.begin(), text.end()));
}

WordListReading readWordList(platform::Bytes bytes) {
    if (bytes.size() > platform::largestFile) {
        throw std::bad_alloc();
    }
    // A line end after the last line, so that every word has a byte after
    // it and every line ends alike.
    if (bytes.empty() || bytes.back() != '\n') {
        bytes.push_back('\n');
    }
    const std::size_t lines = lineEndsIn({bytes.data(), bytes.size()});
    const std::size_t mostWords = mostWordsIn(lines, bytes.size());
    const MemoryPlan plan = memoryPlanFor(mostWords, bytes.size(), bytes.capacity() - bytes.size());
    WordList words{std::move(bytes), {}};
    words.starts.reserve(plan.starts);
    KeptWords kept(mostWords, plan.slots);

    // Words found, kept or dropped a few words later, once their slots
    // have come from memory.
    constexpr std::size_t lookahead = 16;
    Pending pending[lookahead];
    std::size_t found = 0;
    const auto decideOn = [&](const Pending& word) {
        kept.keep(words, word.start, word.length, word.hash);
    };

    char* const start = words.letters.data();
    char* const end = start + words.letters.size();
    std::size_t line = 1;
    for (char* next = start; next != end; ++line) {
        char* const stop = next + (endOfPlainBytes(next, end) - next);
        Line read;
        char* lineEnd = stop;
        if (*stop == '\n' || (*stop == '\r' && stop[1] == '\n')) {
            // Plain bytes up to the line end: the word as it is, unless
            // the line is empty or a comment.
            if (stop != next && *next != '#') {
                read = {next, static_cast<std::size_t>(stop - next), std::nullopt};
            }
            lineEnd = *stop == '\n' ? stop : stop + 1;
        } else {
            lineEnd =
                static_cast<char*>(std::memchr(stop, '\n', static_cast<std::size_t>(end - stop)));
            read = readLine(next, lineEnd);
            if (read.fault) {
                read.fault->line = line;
                return {{}, read.fault, {}};
            }
        }
        next = lineEnd + 1;
        if (read.word == nullptr) {
            continue;
        }
        const Pending word{static_cast<std::uint32_t>(read.word - start),
                           static_cast<std::uint32_t>(read.length),
                           hashOf({read.word, read.length})};
        kept.fetchAhead(word.hash);
        if (found >= lookahead) {
            decideOn(pending[found % lookahead]);
        }
        pending[found++ % lookahead] = word;
    }
    for (std::size_t left = found > lookahead ? found - lookahead : 0; left < found; ++left) {
        decideOn(pending[left % lookahead]);
    }
    if (words.starts.empty()) {
        return {{}, WordListFault{WordListFault::Kind::NoWord, 0}, {}};
    }
    return {std::move(words), std::nullopt, std::move(kept).release()};
}

// --- What is said ----------------------------------------------------------------

namespace {

// U+0041, as the character is named beside itself or alone.
std::string codeName(char32_t character) {
    constexpr char digits[] = "0123456789ABCDEF";
    std::string name = "U+";
    const int width = character > 0xffff ? (character > 0xfffff ? 6 : 5) : 4;
    for (int digit = width - 1; digit >= 0; --digit) {
        name += digits[(character >> (4 * digit)) & 0xf];
    }
    return name;
}

std::string utf8Of(char32_t character) {
    std::string bytes;
    if (character < 0x80) {
        bytes += static_cast<char>(character);
    } else if (character < 0x800) {
        bytes += static_cast<char>(0xc0 | (character >> 6));
        bytes += static_cast<char>(0x80 | (character & 0x3f));
    } else if (character < 0x10000) {
        bytes += static_cast<char>(0xe0 | (character >> 12));
        bytes += static_cast<char>(0x80 | ((character >> 6) & 0x3f));
        bytes += static_cast<char>(0x80 | (character & 0x3f));
    } else {
        bytes += static_cast<char>(0xf0 | (character >> 18));
        bytes += static_cast<char>(0x80 | ((character >> 12) & 0x3f));
        bytes += static_cast<char>(0x80 | ((character >> 6) & 0x3f));
        bytes += static_cast<char>(0x80 | (character & 0x3f));
    }
    return bytes;
}

// Characters that show nothing of their own, or change how the rest of
// the line shows: named by their code alone.
bool showsItself(char32_t character) {
    struct Range {
        char32_t first, last;
    };
    constexpr Range unseen[] = {
        {0xad, 0xad},     {0x300, 0x36f},      {0x483, 0x489},   {0x591, 0x5c7},   {0x610, 0x61c},
        {0x64b, 0x65f},   {0x1ab0, 0x1aff},    {0x1dc0, 0x1dff}, {0x1680, 0x1680}, {0x180b, 0x180f},
        {0x2000, 0x200f}, {0x2028, 0x202f},    {0x205f, 0x206f}, {0x20d0, 0x20ff}, {0x3000, 0x3000},
        {0x3164, 0x3164}, {0xd800, 0xf8ff},    {0xfe00, 0xfe0f}, {0xfe20, 0xfe2f}, {0xfeff, 0xfeff},
        {0xfff0, 0xfffb}, {0xe0000, 0x10ffff},
    };
    return std::none_of(std::begin(unseen), std::end(unseen), [&](const Range& range) {
        return character >= range.first && character <= range.last;
    });
}

std::string byteName(char32_t byte) {
    constexpr char digits[] = "0123456789ABCDEF";
    return {'0', 'x', digits[(byte >> 4) & 0xf], digits[byte & 0xf]};
}

} // namespace

std::string wordListFaultReason(const WordListFault& fault) {
    switch (fault.kind) {
    case WordListFault::Kind::BlankInWord:
        return "un blanc au milieu d'un mot (un seul mot par ligne)";
    case WordListFault::Kind::NoBreakSpaceInWord:
        return "une espace insecable au milieu d'un mot (un seul mot par ligne)";
    case WordListFault::Kind::ControlCharacter:
        return "un caractere de controle (" + codeName(fault.character) + ") dans un mot";
    case WordListFault::Kind::UntypableCharacter: {
        const std::string shown = showsItself(fault.character) ? utf8Of(fault.character) + " (" +
                                                                     codeName(fault.character) + ")"
                                                               : codeName(fault.character);
        return "le caractere " + shown + " ne se tape pas d'une seule touche";
    }
    case WordListFault::Kind::NotUtf8:
        return "pas de l'UTF-8 (octet " + byteName(fault.character) +
               ") : enregistrer la liste en UTF-8";
    case WordListFault::Kind::Utf16: return "la liste est en UTF-16 : l'enregistrer en UTF-8";
    case WordListFault::Kind::NoWord: return "aucun mot dans la liste";
    }
    return {};
}

std::string wordListFaultText(std::string_view fileName, const WordListFault& fault) {
    std::string text = "pendu: ";
    text += fileName;
    if (fault.line != 0) {
        text += ':';
        text += std::to_string(fault.line);
    }
    text += " : ";
    text += wordListFaultReason(fault);
    text += '\n';
    return text;
}

} // namespace pendu
