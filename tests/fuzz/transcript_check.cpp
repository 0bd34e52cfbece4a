/*
 * Checks, for any input bytes, that a whole session's output keeps the game's rules.
 * checkTranscript replays the input through Keyboard, cut into tokens and lines, and walks the
 * plain transcript with Reader, matching each prompt, reply, mask line and figure in turn. Checker
 * stops at the first mismatch and reports it with its byte offset. checkSession then plays the
 * same input on the other screen kinds and requires each to differ from the plain one only by
 * caret notation or by its escape sequences; an empty string means the session passed.
 */
#include "transcript_check.h"

#include "console/console.h"
#include "game/game_loop.h"
#include "test_support.h"

#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>

namespace pendu::fuzz {
namespace {

// Built by appending: GCC 12 warns wrongly about operator+ chains.
std::string joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) {
        text.append(part);
    }
    return text;
}

// What the player typed, consumed the way the game reads it.
class Keyboard {
  public:
    explicit Keyboard(std::string_view input) : input_(input) {}

    // Skips separator bytes, then takes the run up to the next one: "  ab c" gives "ab", then "c",
    // then nullopt.
    std::optional<std::string> token() {
        while (at_ < input_.size() && isTokenSpace(input_[at_])) {
            ++at_;
        }
        if (at_ == input_.size()) {
            return std::nullopt;
        }
        const std::size_t start = at_;
        while (at_ < input_.size() && !isTokenSpace(input_[at_])) {
            ++at_;
        }
        return std::string(input_.substr(start, at_ - start));
    }

    // The rest of the line, through its line feed; false if the input
    // ends first.
    bool line() {
        const std::size_t end = input_.find('\n', at_);
        if (end == std::string_view::npos) {
            at_ = input_.size();
            return false;
        }
        at_ = end + 1;
        return true;
    }

  private:
    std::string_view input_;
    std::size_t at_ = 0;
};

// Reads the transcript and fails at the first byte the rules do not allow.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    // substr stops at the end of the text, so a too-short tail simply mismatches; on failure the
    // position does not move.
    bool take(std::string_view expected) {
        if (text_.substr(at_, expected.size()) != expected) {
            return false;
        }
        at_ += expected.size();
        return true;
    }
    bool atEnd() const { return at_ == text_.size(); }
    std::size_t position() const { return at_; }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
};

class Checker {
  public:
    Checker(std::string_view input, std::string_view transcript) : keys_(input), out_(transcript) {}

    // Each game opens with the title and the word prompt; input that ends before a word must close
    // that prompt and end the transcript.
    std::string run() {
        for (;;) {
            if (!expect("Le jeu du pendue\nDemander a un autre jouer d'entrer le mot : ")) {
                return error_;
            }
            std::optional<std::string> word = keys_.token();
            if (!word) {
                return closedAtEnd();
            }
            if (!playOneGame(*word)) {
                return error_;
            }
            // The first line() drops the rest of the last guess's line, the second takes the line
            // answering the pause; if either runs out, the transcript must end there.
            if (!keys_.line() || !keys_.line()) {
                return out_.atEnd() ? std::string() : fail("text after the end of input");
            }
        }
    }

  private:
    bool playOneGame(const std::string& word) {
        // One underscore per byte of the word, so a multi-byte character shows as several blanks.
        std::string mask(word.size(), '_');
        long long found = 0;
        int misses = 0;
        for (;;) {
            // Until the first miss a mask line also comes before each prompt; after it, only the
            // one that follows each answer.
            if (misses == 0 && !expectMaskLine(mask)) {
                return false;
            }
            if (!expect("Votre reponse ou une lettre : ")) {
                return false;
            }
            std::optional<std::string> guess = keys_.token();
            if (!guess) {
                error_ = closedAtEnd();
                stopped_ = true;
                return false;
            }
            if (*guess == word) {
                if (!expect("Bonne reponse !\n")) {
                    return false;
                }
            } else if (guess->size() >= 2) {
                if (!expect(joined({"Non ", *guess, " n'est pas la bonne reponse\n"}))) {
                    return false;
                }
            } else {
                const char letter = (*guess)[0];
                bool hit = false;
                for (std::size_t i = 0; i < word.size(); ++i) {
                    if (word[i] == letter) {
                        mask[i] = letter;
                        hit = true;
                    }
                }
                if (hit) {
                    // found counts hitting guesses, not revealed letters; the game ends when it
                    // reaches the word's length in bytes.
                    ++found;
                    if (!expect(joined({"La lettre ", *guess, " est correct\n"}))) {
                        return false;
                    }
                } else {
                    if (misses >= 11) {
                        return failed("a twelfth miss");
                    }
                    // The chances left are printed before the count grows: the first miss says 10,
                    // the eleventh says 0.
                    if (!expect(
                            joined({"La lettre ", *guess, " ne fait pas partir du mot\nPlus que ",
                                    std::to_string(10 - misses), " chance !\n"}))) {
                        return false;
                    }
                    ++misses;
                }
            }
            // Only the figure's characters and line count are checked here, not its shape.
            if (!expectMaskLine(mask) || !expect("\n") || !expectFigure()) {
                return false;
            }
            if (misses == 11 && !expect(joined({"Le mot etait : ", word, "\n"}))) {
                return false;
            }
            // Any of the three ends the game: the whole word, as many hits as bytes, or eleven
            // misses.
            const bool over =
                *guess == word || found == static_cast<long long>(word.size()) || misses == 11;
            if (over) {
                return expect("Appuiyez sur entrer pour continuer...\n>\n");
            }
        }
    }

    // Each mask byte is followed by a space, so mask "b_" must read "b _ " and a line feed.
    bool expectMaskLine(const std::string& mask) {
        for (const char byte : mask) {
            if (!out_.take(std::string_view(&byte, 1)) || !out_.take(" ")) {
                return failed("a mask line");
            }
        }
        return expect("\n");
    }

    // Ten lines of the figure's own characters and an empty line.
    bool expectFigure() {
        // Each pass takes one byte of these, until the line feed ends the line.
        static constexpr std::string_view figureCharacters = " _|/\\()";
        for (int line = 0; line < 10; ++line) {
            for (;;) {
                if (out_.take("\n")) {
                    break;
                }
                bool took = false;
                for (const char c : figureCharacters) {
                    if (out_.take(std::string_view(&c, 1))) {
                        took = true;
                        break;
                    }
                }
                if (!took) {
                    return failed("a line of the figure");
                }
            }
        }
        return expect("\n");
    }

    // Input ended at an open prompt: one line end closes it, then nothing.
    std::string closedAtEnd() {
        // Returns an empty string when the prompt is closed by one line feed with nothing after
        // it.
        if (!out_.take("\n") || !out_.atEnd()) {
            return fail("the end after input ran out");
        }
        return {};
    }

    bool expect(const std::string& text) {
        // Once a failure is recorded, every later expectation fails without replacing it.
        if (stopped_) {
            return false;
        }
        if (!out_.take(text)) {
            // The expected text is quoted cut to its first 60 bytes to keep the message short.
            return failed(joined({"\"", std::string_view(text).substr(0, 60), "\""}));
        }
        return true;
    }

    bool failed(const std::string& what) {
        // Only the first failure is kept as error_.
        if (!stopped_) {
            error_ = fail(what);
            stopped_ = true;
        }
        return false;
    }

    std::string fail(const std::string& what) const {
        // The offset is where Reader stopped, the first byte it could not match.
        return joined({"expected ", what, " at byte ", std::to_string(out_.position())});
    }

    Keyboard keys_;
    Reader out_;
    std::string error_;
    bool stopped_ = false;
};

// The text as a terminal shows it: every control byte but the line end in
// caret notation, and the C1 controls of UTF-8 as <U+0080> to <U+009F>.
// Written out here, not taken from the game.
std::string inCarets(std::string_view text) {
    // For example byte 0x01 becomes "^A", 0x7f "^?", and the pair C2 85 "<U+0085>"; name holds the
    // eight characters and its terminator.
    std::string shown;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char byte = text[at];
        const auto code = static_cast<unsigned char>(byte);
        const auto next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0;
        if (byte != '\n' && (code < 0x20 || code == 0x7f)) {
            shown += '^';
            shown += static_cast<char>(code == 0x7f ? '?' : code + 0x40);
        } else if (code == 0xc2 && next >= 0x80 && next <= 0x9f) {
            char name[9];
            std::snprintf(name, sizeof name, "<U+%04X>", next);
            shown += name;
            // Skips the second byte of the pair already written out.
            ++at;
        } else {
            shown += byte;
        }
    }
    return shown;
}

} // namespace

std::string checkTranscript(std::string_view input, std::string_view transcript) {
    return Checker(input, transcript).run();
}

std::string checkSession(std::string_view input) {
    // The plain transcript is checked against the rules first; every other screen kind is compared
    // with it.
    const std::string plain = test::play(input, ScreenKind::Plain);
    std::string error = checkTranscript(input, plain);
    if (!error.empty()) {
        return error;
    }
    // A terminal shows the control bytes of typed text in caret notation;
    // none of the game's own texts holds one but the line end.
    const std::string ansi = test::play(input, ScreenKind::Ansi);
    if (test::withoutSequences(ansi) != inCarets(plain)) {
        return "the terminal's text differs from the plain transcript";
    }
    // The other terminals differ from it by their sequences alone: no
    // colour without colours, and a clear by line ends on a dumb one.
    const auto onlyScreen = [](const test::Sequence& sequence) {
        // Keeps the bytes of the clear, enter and leave sequences and drops every other, so only
        // colour is removed.
        return sequence.tag == "{clear}" || sequence.tag == "{enter}" || sequence.tag == "{leave}"
                   ? std::string(sequence.bytes)
                   : std::string();
    };
    if (test::replaceSequences(ansi, onlyScreen) != test::play(input, ScreenKind::AnsiNoColour)) {
        return "the terminal without colours differs from the one with colours";
    }
    const auto scrolled = [](const test::Sequence& sequence) {
        // A dumb terminal scrolls instead of clearing: each clear becomes 24 line feeds and every
        // other sequence is dropped.
        return sequence.tag == "{clear}" ? std::string(24, '\n') : std::string();
    };
    if (test::replaceSequences(ansi, scrolled) != test::play(input, ScreenKind::Dumb)) {
        return "the dumb terminal differs from the one with escape sequences";
    }
    return {};
}

} // namespace pendu::fuzz
