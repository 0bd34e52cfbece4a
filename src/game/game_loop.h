#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pendu {

class Console;
struct Deck;
struct Gallows;
struct WordList;

// One game: the secret word, what has been revealed and the two counters.
struct GameState {
    std::string word;
    std::string mask; // as long as word: a revealed byte or "_"
    std::int32_t correctGuesses = 0;
    std::int32_t misses = 0;
};

enum class GuessOutcome { Solved, WrongWord, LetterFound, LetterMissed };

inline constexpr std::int32_t maxMisses = 11;

GameState makeGameState(std::string word);

// Judges one guess, updates the state (and the figure on a miss) and writes
// the feedback lines.
GuessOutcome judgeGuess(GameState& state, Gallows& gallows, std::string_view guess,
                        Console& console);

// Asked once after each guess, with that guess.
bool isOver(const GameState& state, std::string_view guess);

// Every mask byte followed by a blank; the caller ends the line.
void writeMaskLine(const GameState& state, Console& console);

// How many games a loop plays before it returns: as many as the input
// holds, or a number of them, the last one's pause included.
inline constexpr std::int32_t everyGame = 0;

// Plays one game after another. Returns once input has ended, or once the
// games asked for have been played.
void GameLoop(Console& console, std::int32_t games = everyGame);

// The game alone: the same games, each word drawn from the list by the
// deck instead of typed at a prompt.
void GameLoop(Console& console, const WordList& words, Deck& deck, std::int32_t games = everyGame);

// One game alone on a word chosen before it (the word of a day), with the
// same screens, its pause included.
void playOneGameAlone(Console& console, std::string word);

} // namespace pendu
