#pragma once

#include <cstddef>
#include <string_view>

namespace pendu {

// What a terminal shows since its screen was last cleared, kept from the
// bytes written to it, so that the screen can be drawn again when the game
// is continued after a stop. Its size is fixed, so that a very long word
// costs it nothing more: past its capacity it keeps only the open line,
// the one the cursor is on.
//
// It also follows the alternate screen: entering it starts the record
// again, as the screen it gives is empty, and it says whether the bytes so
// far hold that screen, so that the game's screen is taken again only
// between the game taking it and giving it back.
//
// Reading it never changes it, and it never allocates.
class ScreenRecord {
  public:
    static constexpr std::size_t capacity = 1 << 16;

    ScreenRecord() = default;
    ScreenRecord(const ScreenRecord&) = delete;
    ScreenRecord& operator=(const ScreenRecord&) = delete;

    // Takes note of bytes as the terminal got them. A clear (ESC [ 2 J)
    // starts the record again, with the colour set at that moment.
    void add(std::string_view bytes);

    // The bytes that draw the screen again on a cleared screen: the colour
    // in effect at the start, then what was written since.
    std::string_view screen() const { return {bytes_, length_}; }

    // The same for the open line alone: its colour and its bytes.
    std::string_view openLineColour() const { return {lineColour_, lineColourLength_}; }
    std::string_view openLine() const { return {bytes_ + lineStart_, length_ - lineStart_}; }

    // True between entering the alternate screen and leaving it.
    bool holdsScreen() const { return holdsScreen_; }

  private:
    static constexpr std::size_t maxSequence = 32;

    void take(char byte);
    void scan(char byte);
    void startAgain(std::string_view prefix);

    char bytes_[capacity]{};
    std::size_t length_ = 0;
    // Where the open line starts, and the colour in effect there.
    std::size_t lineStart_ = 0;
    char lineColour_[maxSequence]{};
    std::size_t lineColourLength_ = 0;
    // The open line outgrew the record: its bytes are dropped to its end.
    bool droppingLine_ = false;
    bool holdsScreen_ = false;

    // The escape sequence being read, and the last colour sequence read.
    enum class Scan { Text, Escape, ControlSequence } scan_ = Scan::Text;
    char sequence_[maxSequence]{};
    std::size_t sequenceLength_ = 0;
    char colour_[maxSequence]{};
    std::size_t colourLength_ = 0;
};

} // namespace pendu
