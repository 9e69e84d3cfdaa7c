# What `cmake --install` puts under the prefix: the program, its manual page
# (section 6, games; the version filled in), the README and the copyright
# file.
include(GNUInstallDirs)
configure_file(doc/tripulsarium.6.in ${PROJECT_BINARY_DIR}/tripulsarium.6 @ONLY)

# The copyright file in the machine-readable form Debian reads, with the
# licence's text taken from LICENSE: one space before each line, a lone
# full stop for an empty one.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE LICENSE_TEXT)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS LICENSE)
string(FIND "${LICENSE_TEXT}" "Permission is hereby granted" LICENSE_START)
string(SUBSTRING "${LICENSE_TEXT}" ${LICENSE_START} -1 LICENSE_TEXT)
string(STRIP "${LICENSE_TEXT}" LICENSE_TEXT)
string(REPLACE "\n\n" "\n.\n" LICENSE_TEXT "${LICENSE_TEXT}")
string(REPLACE "\n" "\n " TRIPULSARIUM_LICENSE_PARAGRAPH " ${LICENSE_TEXT}")
configure_file(doc/copyright.in ${PROJECT_BINARY_DIR}/copyright @ONLY)
install(TARGETS tripulsarium RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_BINARY_DIR}/tripulsarium.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES README.md ${PROJECT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
