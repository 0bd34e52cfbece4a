#pragma once

#include <string>
#include <string_view>

namespace pendu::fuzz {

// Reads the bytes as a word list and checks what comes of it: a fault or
// words, never both; every word non-empty, without a blank or a line end,
// without an accent left to fold, and given once; a fault that names a
// line of the file; and the same reading with every line ended by CR LF,
// or after a byte-order mark. Returns what is wrong, or an empty string.
std::string checkWordList(std::string_view bytes);

} // namespace pendu::fuzz
