# Every Windows test runs under one Wine server, started before the first
# and stopped after the last, in a prefix kept inside the build tree.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  return()
endif()
get_filename_component(wine_dir ${CMAKE_CROSSCOMPILING_EMULATOR} DIRECTORY)
find_program(PENDU_WINESERVER NAMES wineserver64 wineserver PATHS ${wine_dir} NO_DEFAULT_PATH)
find_program(PENDU_WINESERVER NAMES wineserver64 wineserver)
set(wine_environment WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix WINEDEBUG=-all)

add_test(NAME wine.start
  COMMAND ${CMAKE_COMMAND} -E env ${wine_environment}
          sh ${CMAKE_CURRENT_SOURCE_DIR}/wine-start.sh ${PENDU_WINESERVER} ${CMAKE_CROSSCOMPILING_EMULATOR})
add_test(NAME wine.stop
  COMMAND ${CMAKE_COMMAND} -E env ${wine_environment} ${PENDU_WINESERVER} -k)
set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine TIMEOUT 120)
set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine)

# The screens of a game, with the colours and clears Wine's console turns
# into the terminal's own sequences.
find_program(PENDU_PYTHON NAMES python3)
find_program(PENDU_TMUX NAMES tmux)
if(PENDU_PYTHON AND PENDU_TMUX)
  add_test(NAME terminal
    COMMAND ${PENDU_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/terminal/test_terminal.py)
  set_tests_properties(terminal PROPERTIES LABELS terminal TIMEOUT 180)
  set(terminal_command "${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:pendu>")
endif()

# A reader gone away: with no SIGPIPE on Windows, the game ends there, and
# says so in French.
add_test(NAME streams.reader-gone
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/streams/check.sh reader-gone-sigpipe-ignored
          ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:pendu>)
set_tests_properties(streams.reader-gone PROPERTIES LABELS streams TIMEOUT 120)

# The console's control handler on a console of its own: Wine gives a
# program one on a terminal, so these unit tests run again on script's
# pseudo-terminal, where they must not be skipped.
find_program(PENDU_SCRIPT script)
if(PENDU_SCRIPT)
  add_test(NAME unit.console
    COMMAND ${PENDU_SCRIPT} -qec
            "env PENDU_TEST_CONSOLE=1 ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:pendu_tests> --gtest_color=no --gtest_filter=*ControlEvents*:ConsoleWithoutColours*:GamesConsole*"
            /dev/null)
  set_tests_properties(unit.console PROPERTIES LABELS unit TIMEOUT 120)
endif()

get_property(windows_tests DIRECTORY PROPERTY TESTS)
list(REMOVE_ITEM windows_tests wine.start wine.stop)
set_tests_properties(${windows_tests} wine.start wine.stop PROPERTIES ENVIRONMENT "${wine_environment}")
set_tests_properties(${windows_tests} PROPERTIES FIXTURES_REQUIRED wine)
if(TEST terminal)
  set_tests_properties(terminal PROPERTIES
    ENVIRONMENT "${wine_environment};PENDU_COMMAND=${terminal_command}")
endif()
