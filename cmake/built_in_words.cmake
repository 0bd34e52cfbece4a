# Turns the list of words that ships with the game into a C++ source, so
# that the game (pendu.exe, the page's wasm) carries it within itself:
#   cmake -DINPUT=data/mots.txt -DOUTPUT=built_in_words.cpp -P built_in_words.cmake
# Empty lines and lines starting with # are left out. Every other line must
# be one word of the letters a to z, which can go into a string literal as
# it is; the source itself checks the rest (lengths, order) at compile time.
file(READ ${INPUT} text)
string(REPLACE "\r" "" text "${text}")
# Each line as an element of a list: no letter a-z is a list separator, and
# a line holding one is refused below.
string(REPLACE ";" "\\;" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

set(literals "")
set(number 0)
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  if(NOT line MATCHES "^[a-z]+$")
    message(FATAL_ERROR "${INPUT}:${number}: a word of the shipped list is written with "
                        "the letters a to z only, one word a line: ${line}")
  endif()
  string(APPEND literals "    \"${line}\\n\"\n")
endforeach()

if(literals STREQUAL "")
  message(FATAL_ERROR "${INPUT}: the shipped list holds no word")
endif()

set(source "// Made by the build from data/mots.txt (cmake/built_in_words.cmake):
// edit the list, not this file.
#include \"words/built_in_words.h\"

namespace pendu {
namespace {

constexpr std::string_view words =
${literals};

static_assert(isShippableWordList(words),
              \"data/mots.txt: words of 4 to 12 letters a-z, sorted, none twice, two or more\");

} // namespace

std::string_view builtInWordList() {
    return words;
}

} // namespace pendu
")
# Written only when it changes, so that an unchanged list rebuilds nothing.
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "${source}" @ONLY)
