# What `cmake --install` puts under the prefix: the program, its manual page
# (section 6, games; the version filled in), the bash, zsh and fish completions, the
# README, the changelog, the copyright file and an example configuration
# file. Manual page and changelog go
# compressed, as Debian wants them and man and zless read them.
include(GNUInstallDirs)
configure_file(doc/tripulsarium.6.in ${PROJECT_BINARY_DIR}/tripulsarium.6 @ONLY)
find_program(GZIP gzip REQUIRED)
# -n: no name or time stamp in the archive, so that a build gives the same
# bytes again.
add_custom_command(OUTPUT tripulsarium.6.gz changelog.gz
    COMMAND ${GZIP} -9nc ${PROJECT_BINARY_DIR}/tripulsarium.6 > tripulsarium.6.gz
    COMMAND ${GZIP} -9nc ${PROJECT_SOURCE_DIR}/doc/changelog > changelog.gz
    DEPENDS ${PROJECT_BINARY_DIR}/tripulsarium.6 ${PROJECT_SOURCE_DIR}/doc/changelog
    COMMENT "Compressing the manual page and the changelog")
add_custom_target(compressed_documents ALL DEPENDS tripulsarium.6.gz changelog.gz)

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

# The package's section, games, wants the program in /usr/games.
set(TRIPULSARIUM_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
if(TRIPULSARIUM_PACKAGE_BUILD)
  set(TRIPULSARIUM_INSTALL_BINDIR games)
endif()
install(TARGETS tripulsarium RUNTIME DESTINATION ${TRIPULSARIUM_INSTALL_BINDIR})
# A stripped install (cmake --install --strip, and the package) drops the
# compilers' notes too, as Debian's own stripping does.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TRIPULSARIUM_INSTALL_BINDIR}/tripulsarium\")
endif()")
install(FILES ${PROJECT_BINARY_DIR}/tripulsarium.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES completion/tripulsarium.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME tripulsarium)
# zsh and fish look in these folders for the completions that packages add.
install(FILES completion/_tripulsarium DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES completion/tripulsarium.fish DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
install(FILES README.md ${PROJECT_BINARY_DIR}/copyright ${PROJECT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES doc/config.example DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples RENAME config)
