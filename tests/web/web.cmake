# The page played in headless Chromium, driven by playwright-core from the
# build tree's packages. Skipped, saying so, where Chromium is missing.
find_program(PENDU_NODE node REQUIRED)
find_program(PENDU_CHROMIUM NAMES chromium chromium-browser)
add_test(NAME web
  COMMAND ${PENDU_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/web/page.test.mjs)
set_tests_properties(web PROPERTIES
  LABELS web
  SKIP_RETURN_CODE 77
  TIMEOUT 600
  ENVIRONMENT "PENDU_SITE=${CMAKE_BINARY_DIR}/site;PENDU_NODE_MODULES=${CMAKE_BINARY_DIR}/web/node_modules;PENDU_CHROMIUM=${PENDU_CHROMIUM};PENDU_ARTEFACTS=${CMAKE_BINARY_DIR}/web-artefacts")
