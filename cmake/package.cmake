# The Debian package made by `cpack -G DEB` in a build folder configured with
# TRIPULSARIUM_PACKAGE_BUILD: the installed files under /usr, its
# dependencies found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tripulsarium)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "biorhythm charts in an 80 x 25 terminal, on screen or on paper")
set(CPACK_PACKAGE_DESCRIPTION "A full-screen, text-mode biorhythm chart program. It asks for a chart\n\
start date, a birth date, a number of days and the cycles to plot\n\
(physical, sensitivity, intellectual), shows a summary and draws the chart\n\
on the screen or prints it. A batch mode writes charts as text, CSV or\n\
JSON for scripts, and draws them as pictures: SVG, PNG or PDF graphs of\n\
the three cycles, paged on the system's paper. The critical days go to a\n\
calendar program as iCalendar events, and --today shows how each cycle\n\
stands today.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcups is opened at run time, so dpkg-shlibdeps does not see it: the
# package that holds it here is named by hand.
set(TRIPULSARIUM_CUPS_PACKAGE libcups2)
execute_process(COMMAND dpkg-query -S libcups.so.2 OUTPUT_VARIABLE CUPS_OWNER ERROR_QUIET
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(CUPS_OWNER MATCHES "^([^:, ]+)")
  set(TRIPULSARIUM_CUPS_PACKAGE ${CMAKE_MATCH_1})
endif()
# libtinfo too, opened when a terminal is first described.
set(TRIPULSARIUM_TINFO_PACKAGE libtinfo6)
execute_process(COMMAND dpkg-query -S ${TRIPULSARIUM_TINFO_LIBRARY} OUTPUT_VARIABLE TINFO_OWNER ERROR_QUIET
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(TINFO_OWNER MATCHES "^([^:, ]+)")
  set(TRIPULSARIUM_TINFO_PACKAGE ${CMAKE_MATCH_1})
endif()
# The pictures' face: fontconfig finds it by name, no linker sees it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${TRIPULSARIUM_CUPS_PACKAGE}, ${TRIPULSARIUM_TINFO_PACKAGE}, fonts-dejavu-core")
set(TRIPULSARIUM_PACKAGE_MAINTAINER "${TRIPULSARIUM_CONTACT}" CACHE STRING
    "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TRIPULSARIUM_PACKAGE_MAINTAINER}")
# Another build would make a package that Debian refuses (the program in
# bin/ for a section that wants games/, the C++ runtime linked in): cpack
# says so instead.
if(NOT TRIPULSARIUM_PACKAGE_BUILD)
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/not_a_package_build.cmake)
endif()
include(CPack)
