#pragma once

#include <string>
#include <string_view>

namespace pendu::fuzz {

// Reads the bytes as a word list and checks what comes of it: a fault or
// words, never both; every word non-empty, made of bytes a key types alone
// (no blank, no control, nothing from 0x80 up), not taken for a comment,
// and given once; words that read back as themselves once written one a
// line; a fault that names a line of the file; and the same reading with
// every line ended by CR LF, after a byte-order mark at the start of every
// line, and with a no-break space around every line. Returns what is
// wrong, or an empty string.
std::string checkWordList(std::string_view bytes);

} // namespace pendu::fuzz
