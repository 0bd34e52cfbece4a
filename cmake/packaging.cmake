# Install rules and packages: a Debian package on Linux, a ZIP for Windows.
include(GNUInstallDirs)

if(WIN32)
  # One folder a player unpacks: the game and its two texts.
  install(TARGETS pendu RUNTIME DESTINATION .)
  install(FILES README.md LICENSE DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "pendu-${PROJECT_VERSION}-windows-x86_64")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  set(CPACK_STRIP_FILES ON)
  include(CPack)
  return()
endif()

set(package_maintainer "pendu developers <pendu@users.invalid>")

# Debian's games go to games/: -DCMAKE_INSTALL_BINDIR=games.
install(TARGETS pendu RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# A menu entry that opens the game in a terminal, its icon, and what
# software centres show of it; the metadata file is named after its id.
install(FILES data/pendu.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/pendu.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES data/pendu.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
  RENAME invalid.users.pendu.metainfo.xml)

# Debian wants manual pages and the changelog compressed, and the licence as
# the package's copyright file; a plain install gets the files as they are.
set(PENDU_DEBIAN_LAYOUT OFF CACHE BOOL "Lay out the documentation as a Debian package wants it")
set(packaged ${CMAKE_CURRENT_BINARY_DIR}/packaged)
if(PENDU_DEBIAN_LAYOUT)
  find_program(PENDU_GZIP gzip REQUIRED)
  file(MAKE_DIRECTORY ${packaged})
  add_custom_command(OUTPUT ${packaged}/pendu.6.gz
    COMMAND ${PENDU_GZIP} -9nc ${CMAKE_CURRENT_SOURCE_DIR}/doc/pendu.6 > ${packaged}/pendu.6.gz
    DEPENDS doc/pendu.6 VERBATIM)
  add_custom_command(OUTPUT ${packaged}/changelog.gz
    COMMAND ${PENDU_GZIP} -9nc ${CMAKE_CURRENT_SOURCE_DIR}/doc/changelog > ${packaged}/changelog.gz
    DEPENDS doc/changelog VERBATIM)
  add_custom_target(pendu_packaged_docs ALL DEPENDS ${packaged}/pendu.6.gz ${packaged}/changelog.gz)
  install(FILES ${packaged}/pendu.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES ${packaged}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
  install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
else()
  install(FILES doc/pendu.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pendu)
set(CPACK_PACKAGE_VENDOR "the pendu developers")
set(CPACK_PACKAGE_CONTACT "${package_maintainer}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${package_maintainer}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hangman game for two players or alone, in French")
set(CPACK_PACKAGE_DESCRIPTION "One player types a secret word, the screen is cleared, and the other
guesses it one letter or the whole word at a time while a gallows grows in
text characters. Eleven misses lose the game. Alone, the word is drawn from
a built-in list of over a thousand common French words, or from a list of
one's own. Played in a terminal with colours, on its alternate screen, so
the word cannot be scrolled back to and the terminal is left as it was.
Every text is in French, written without accents.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
