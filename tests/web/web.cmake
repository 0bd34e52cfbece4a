# The page played in headless Chromium, driven by playwright-core from the
# build tree's packages; skipped, saying so, where Chromium is missing. Its
# modules, the challenges' links and the site's server on their own, under
# node's test runner, the session and the turns with the site's game; the
# page's build of the game on the word of a day, in Chromium; the days
# and the record of the word of the day.
find_program(PENDU_NODE node REQUIRED)
find_program(PENDU_CHROMIUM NAMES chromium chromium-browser)
add_test(NAME web.page
  COMMAND ${PENDU_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/web/page.test.mjs)
set_tests_properties(web.page PROPERTIES
  LABELS web
  SKIP_RETURN_CODE 77
  TIMEOUT 600
  ENVIRONMENT "PENDU_SITE=${CMAKE_BINARY_DIR}/site;PENDU_NODE_MODULES=${CMAKE_BINARY_DIR}/web/node_modules;PENDU_CHROMIUM=${PENDU_CHROMIUM};PENDU_ARTEFACTS=${CMAKE_BINARY_DIR}/web-artefacts")
foreach(module line-discipline terminal-view session turns account letter-keys days day-panel)
  add_test(NAME web.${module}
    COMMAND ${PENDU_NODE} --test ${CMAKE_CURRENT_SOURCE_DIR}/web/${module}.test.mjs)
  set_tests_properties(web.${module} PROPERTIES
    LABELS web TIMEOUT 60 ENVIRONMENT "PENDU_SITE=${CMAKE_BINARY_DIR}/site")
endforeach()
# The game's word list reader, as the page asks it of a challenge's word.
add_test(NAME web.word-refusal
  COMMAND ${PENDU_NODE} --test ${CMAKE_CURRENT_SOURCE_DIR}/web/word-refusal.test.mjs)
set_tests_properties(web.word-refusal PROPERTIES
  LABELS web
  SKIP_RETURN_CODE 77
  TIMEOUT 120
  ENVIRONMENT "PENDU_SITE=${CMAKE_BINARY_DIR}/site;PENDU_NODE_MODULES=${CMAKE_BINARY_DIR}/web/node_modules;PENDU_CHROMIUM=${PENDU_CHROMIUM}")
add_test(NAME web.serve-site
  COMMAND ${PENDU_NODE} --test ${CMAKE_CURRENT_SOURCE_DIR}/web/serve-site.test.mjs)
set_tests_properties(web.serve-site PROPERTIES LABELS web TIMEOUT 60)
add_test(NAME web.challenge
  COMMAND ${PENDU_NODE} --test ${CMAKE_CURRENT_SOURCE_DIR}/web/challenge.test.mjs)
set_tests_properties(web.challenge PROPERTIES
  LABELS web TIMEOUT 60 ENVIRONMENT "PENDU_SITE=${CMAKE_BINARY_DIR}/site")
add_test(NAME web.daily
  COMMAND ${PENDU_NODE} --test ${CMAKE_CURRENT_SOURCE_DIR}/web/daily.test.mjs)
set_tests_properties(web.daily PROPERTIES
  LABELS web
  SKIP_RETURN_CODE 77
  TIMEOUT 120
  ENVIRONMENT "PENDU_SITE=${CMAKE_BINARY_DIR}/site;PENDU_NODE_MODULES=${CMAKE_BINARY_DIR}/web/node_modules;PENDU_CHROMIUM=${PENDU_CHROMIUM}")
