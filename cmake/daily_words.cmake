# Turns the schedule of the words of the days into a C++ source, after
# checking it against the list that ships:
#   cmake -DLIST=data/mots.txt -DSCHEDULE=data/mots-du-jour.txt
#         -DOUTPUT=daily_words.cpp -P daily_words.cmake
# Line N of the schedule is the word of day N. Each must be a word of the
# list, once: a word that a day has cannot leave the list without its day
# changing, so the build refuses that rather than move a day. Each day is
# compiled as the word's place in the list, as built_in_words.cmake reads
# it (empty lines and lines starting with # left out).

# A file's lines, CR dropped, as a list: no letter a-z is a list
# separator, and a line holding one is refused.
function(read_lines path result)
  file(READ ${path} text)
  string(REPLACE "\r" "" text "${text}")
  string(REPLACE ";" "\\;" text "${text}")
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(${result} "${lines}" PARENT_SCOPE)
endfunction()

read_lines(${LIST} listed)
set(place 0)
foreach(line IN LISTS listed)
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  # built_in_words.cmake refuses a line of another shape.
  set(place_of_${line} ${place})
  math(EXPR place "${place} + 1")
endforeach()
if(place GREATER 65535)
  message(FATAL_ERROR "${LIST}: ${place} words; a day holds its word's place in 16 bits")
endif()

read_lines(${SCHEDULE} days)
set(places "")
set(day 0)
foreach(word IN LISTS days)
  math(EXPR day "${day} + 1")
  if(NOT word MATCHES "^[a-z]+$")
    message(FATAL_ERROR "${SCHEDULE}:${day}: one word of the list a line, "
                        "no empty line or comment: '${word}'")
  endif()
  if(NOT DEFINED place_of_${word})
    message(FATAL_ERROR "${SCHEDULE}:${day}: '${word}' is not in ${LIST}: "
                        "the word of a day stays in the list, so that the day keeps it")
  endif()
  if(DEFINED day_of_${word})
    message(FATAL_ERROR "${SCHEDULE}:${day}: '${word}' is already the word of day "
                        "${day_of_${word}}")
  endif()
  set(day_of_${word} ${day})
  string(APPEND places "${place_of_${word}},")
  math(EXPR column "${day} % 16")
  if(column EQUAL 0)
    string(APPEND places "\n    ")
  else()
    string(APPEND places " ")
  endif()
endforeach()
if(day EQUAL 0)
  message(FATAL_ERROR "${SCHEDULE}: no day has a word")
endif()

set(source "// Made by the build from data/mots-du-jour.txt and data/mots.txt
// (cmake/daily_words.cmake): edit the schedule, not this file.
#include \"words/daily_word.h\"

namespace pendu {
namespace {

// The word of each day from the first, as its place in the list that ships.
constexpr std::uint16_t days[] = {
    ${places}};

} // namespace

std::span<const std::uint16_t> scheduledWordPlaces() {
    return days;
}

} // namespace pendu
")
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "${source}" @ONLY)
