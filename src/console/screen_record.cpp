/*
 * Keeps the bytes a terminal was sent since its last clear in one fixed buffer, and follows escape
 * sequences to learn the colour in effect and when to start over. add passes each byte first to
 * take, which stores it or, with the buffer full, keeps only the open line, and then to scan,
 * which reads ESC [ sequences and may restart the record through startAgain. Because take runs
 * first, a clear's own bytes are stored, then replaced by the colour and the clear.
 */
#include "console/screen_record.h"

#include "console/terminal_sequences.h"

#include <algorithm>
#include <cstring>

namespace pendu {
namespace {

constexpr char escape = '\x1b';

} // namespace

void ScreenRecord::add(std::string_view bytes) {
    for (const char byte : bytes) {
        take(byte);
        scan(byte);
    }
}

void ScreenRecord::take(char byte) {
    // Once an open line has outgrown the buffer, its bytes are skipped up to its newline, which is
    // not stored either; the record then restarts in the current colour.
    if (droppingLine_) {
        if (byte == '\n') {
            droppingLine_ = false;
            startAgain({});
        }
        return;
    }
    if (length_ == capacity) {
        // Only the open line is kept, in the colour it started with.
        const std::size_t lineLength = length_ - lineStart_;
        // A line that cannot fit even alone after its colour is not kept: the record restarts and,
        // unless this byte ends the line, the rest of the line is dropped.
        if (lineColourLength_ + lineLength >= capacity) {
            startAgain({});
            droppingLine_ = byte != '\n';
            return;
        }
        // Example: with a 5-byte line colour and the open line at 65000, its 536 bytes move to
        // offset 5 and length becomes 541.
        std::memmove(bytes_ + lineColourLength_, bytes_ + lineStart_, lineLength);
        std::memcpy(bytes_, lineColour_, lineColourLength_);
        length_ = lineColourLength_ + lineLength;
        lineStart_ = lineColourLength_;
    }
    bytes_[length_++] = byte;
    if (byte == '\n') {
        lineStart_ = length_;
        std::memcpy(lineColour_, colour_, colourLength_);
        lineColourLength_ = colourLength_;
    }
}

void ScreenRecord::scan(char byte) {
    if (byte == escape) {
        scan_ = Scan::Escape;
        sequenceLength_ = 0;
        sequence_[sequenceLength_++] = byte;
        return;
    }
    switch (scan_) {
    case Scan::Text: return;
    case Scan::Escape:
        if (byte != '[') {
            scan_ = Scan::Text;
            return;
        }
        scan_ = Scan::ControlSequence;
        sequence_[sequenceLength_++] = byte;
        return;
    case Scan::ControlSequence: break;
    }
    const auto code = static_cast<unsigned char>(byte);
    if (sequenceLength_ < maxSequence) {
        sequence_[sequenceLength_++] = byte;
    } else {
        sequenceLength_ = maxSequence + 1; // too long to keep: never a colour of ours
    }
    if (code < 0x40 || code > 0x7e) {
        return; // a parameter, or an intermediate byte
    }
    scan_ = Scan::Text;
    if (sequenceLength_ > maxSequence) {
        return;
    }
    const std::string_view sequence(sequence_, sequenceLength_);
    // Any sequence ending in m replaces the last colour rather than adding to it. It fits colour_,
    // because it is at most maxSequence bytes.
    if (byte == 'm') {
        std::memcpy(colour_, sequence_, sequenceLength_);
        colourLength_ = sequenceLength_;
    } else if (sequence == "\x1b[2J") {
        // The clear itself follows the colour, so that a redraw leaves
        // nothing of what the screen showed.
        startAgain(sequences::clear);
    } else if (sequence == sequences::enterAlternateScreen) {
        startAgain({});
        holdsScreen_ = true;
    } else if (sequence == sequences::leaveAlternateScreen) {
        // Leaving the alternate screen keeps the record as it is.
        holdsScreen_ = false;
    }
}

void ScreenRecord::startAgain(std::string_view prefix) {
    std::memcpy(bytes_, colour_, colourLength_);
    std::copy(prefix.begin(), prefix.end(), bytes_ + colourLength_);
    length_ = colourLength_ + prefix.size();
    lineStart_ = length_;
    std::memcpy(lineColour_, colour_, colourLength_);
    lineColourLength_ = colourLength_;
    droppingLine_ = false;
}

} // namespace pendu
