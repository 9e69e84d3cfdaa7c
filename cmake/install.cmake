# What `cmake --install` puts under the prefix: the program, its manual page
# (section 6, games; the version filled in) and the README.
include(GNUInstallDirs)
configure_file(doc/tripulsarium.6.in ${PROJECT_BINARY_DIR}/tripulsarium.6 @ONLY)
install(TARGETS tripulsarium RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_BINARY_DIR}/tripulsarium.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
