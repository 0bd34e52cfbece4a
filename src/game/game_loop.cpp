#include "game/game_loop.h"

#include "console/console.h"
#include "game/gallows.h"
#include "words/deck.h"
#include "words/word_list.h"

#include <cstring>
#include <limits>
#include <string>
#include <utility>

namespace pendu {
namespace {

void writeLine(Console& console, std::string_view text) {
    console.write(text);
    console.endLine();
}

// Shows the letter at every place it holds in the word; true if it holds any.
bool revealLetter(GameState& state, char letter) {
    bool found = false;
    const char* const start = state.word.data();
    const char* const end = start + state.word.size();
    for (const char* at = start; at != end;) {
        const void* hit = std::memchr(at, letter, static_cast<std::size_t>(end - at));
        if (hit == nullptr) {
            break;
        }
        const char* position = static_cast<const char*>(hit);
        state.mask[static_cast<std::size_t>(position - start)] = letter;
        found = true;
        at = position + 1;
    }
    return found;
}

void writeStatusBlock(const GameState& state, const Gallows& gallows, Console& console) {
    console.setColour(TextColour::LightCyan);
    writeMaskLine(state, console);
    console.endLine();
    console.setColour(TextColour::Yellow);
    console.endLine();
    render(gallows, console);
    if (state.misses == maxMisses) {
        console.write("Le mot etait : ");
        console.writeTyped(state.word);
        console.endLine();
    }
}

void writeTitle(Console& console) {
    console.clearScreen();
    console.setColour(TextColour::LightGreen);
    writeLine(console, "Le jeu du pendue");
}

// The turns of one game and the pause after it; false once input has
// ended.
bool playGame(GameState& state, Console& console) {
    Gallows gallows;
    std::string guess;
    do {
        // Shown until the first miss, in whatever colour is current.
        if (state.misses == 0) {
            writeMaskLine(state, console);
            console.endLine();
        }
        console.setColour(TextColour::LightMagenta);
        console.write("Votre reponse ou une lettre : ");
        std::optional<std::string> token = console.readToken();
        if (!token) {
            return false;
        }
        guess = std::move(*token);
        console.clearScreen();
        judgeGuess(state, gallows, guess, console);
        writeStatusBlock(state, gallows, console);
    } while (!isOver(state, guess));

    writeLine(console, "Appuiyez sur entrer pour continuer...");
    writeLine(console, ">");
    // What is left of the last guess's line goes first; then a line of its
    // own, typed after the result was shown, ends the pause. So nothing
    // typed with the last guess skips the result, and nothing typed at the
    // pause becomes the next word or guess.
    return console.dropLine() && console.dropLine();
}

// The games still to play: a number of them counted down, or with every
// game asked for, no end.
class GamesLeft {
  public:
    explicit GamesLeft(std::int32_t games) : unlimited_(games == everyGame), left_(games) {}
    void countOnePlayed() {
        if (!unlimited_) {
            --left_;
        }
    }
    bool noneLeft() const { return !unlimited_ && left_ <= 0; }

  private:
    bool unlimited_;
    std::int32_t left_;
};

} // namespace

GameState makeGameState(std::string word) {
    GameState state;
    state.mask.assign(word.size(), '_');
    state.word = std::move(word);
    return state;
}

GuessOutcome judgeGuess(GameState& state, Gallows& gallows, std::string_view guess,
                        Console& console) {
    if (guess == state.word) {
        console.setColour(TextColour::LightGreen);
        writeLine(console, "Bonne reponse !");
        return GuessOutcome::Solved;
    }
    if (guess.size() >= 2) {
        console.setColour(TextColour::LightRed);
        console.write("Non ");
        console.writeTyped(guess);
        writeLine(console, " n'est pas la bonne reponse");
        return GuessOutcome::WrongWord;
    }

    // An empty guess stands for the byte 0.
    const char letter = guess.empty() ? '\0' : guess.front();
    if (revealLetter(state, letter)) {
        console.setColour(TextColour::LightGreen);
        console.write("La lettre ");
        console.writeTyped(guess);
        writeLine(console, " est correct");
        // Saturates rather than overflows on words of more than 2^31 bytes.
        if (state.correctGuesses < std::numeric_limits<std::int32_t>::max()) {
            ++state.correctGuesses;
        }
        return GuessOutcome::LetterFound;
    }

    console.setColour(TextColour::LightRed);
    console.write("La lettre ");
    console.writeTyped(guess);
    writeLine(console, " ne fait pas partir du mot");
    applyMiss(gallows, state.misses);
    console.write("Plus que ");
    console.write(std::to_string(maxMisses - 1 - state.misses));
    writeLine(console, " chance !");
    if (state.misses < maxMisses) {
        ++state.misses;
    }
    return GuessOutcome::LetterMissed;
}

bool isOver(const GameState& state, std::string_view guess) {
    return guess == state.word ||
           static_cast<std::size_t>(state.correctGuesses) == state.word.size() ||
           state.misses == maxMisses;
}

void writeMaskLine(const GameState& state, Console& console) {
    // Written through a fixed buffer so that a very long word costs no
    // second copy of itself.
    char buffer[8192];
    // Two bytes go in at a time, so the buffer is full exactly when checked.
    static_assert(sizeof buffer % 2 == 0);
    std::size_t filled = 0;
    for (const char byte : state.mask) {
        buffer[filled++] = byte;
        buffer[filled++] = ' ';
        if (filled == sizeof buffer) {
            console.writeTyped(std::string_view(buffer, filled));
            filled = 0;
        }
    }
    console.writeTyped(std::string_view(buffer, filled));
}

void GameLoop(Console& console, std::int32_t games) {
    for (GamesLeft left(games);;) {
        writeTitle(console);
        console.write("Demander a un autre jouer d'entrer le mot : ");
        std::optional<std::string> word = console.readToken();
        if (!word) {
            return;
        }
        GameState state = makeGameState(std::move(*word));
        console.clearScreen();
        if (!playGame(state, console)) {
            return;
        }
        left.countOnePlayed();
        if (left.noneLeft()) {
            return;
        }
    }
}

void GameLoop(Console& console, const WordList& words, Deck& deck, std::int32_t games) {
    for (GamesLeft left(games);;) {
        writeTitle(console);
        // No word was typed, so none has to be cleared away: the first turn
        // comes right below the title.
        GameState state = makeGameState(std::string(wordAt(words, drawWord(deck))));
        if (!playGame(state, console)) {
            return;
        }
        left.countOnePlayed();
        if (left.noneLeft()) {
            return;
        }
    }
}

void playOneGameAlone(Console& console, std::string word) {
    writeTitle(console);
    GameState state = makeGameState(std::move(word));
    playGame(state, console);
}

} // namespace pendu
