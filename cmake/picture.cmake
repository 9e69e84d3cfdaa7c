# Where the picture module is installed, and how the program finds it: the
# program made in the build folder takes the module made beside it; any other
# (the installed one) takes it from the same place relative to its own folder
# as at install time, so that an installed tree may be moved. Nowhere else:
# a copy of the program finds no module beside it. A package's program knows
# no build folder.
# The package's section, games, keeps a game's own libraries under
# /usr/lib/games, out of the linker's folders (so no ldconfig call either).
set(TRIPULSARIUM_PICTURE_DIR ${CMAKE_INSTALL_LIBDIR}/tripulsarium)
if(TRIPULSARIUM_PACKAGE_BUILD)
  set(TRIPULSARIUM_PICTURE_DIR lib/games/tripulsarium)
endif()
install(TARGETS tripulsarium_picture_module LIBRARY DESTINATION ${TRIPULSARIUM_PICTURE_DIR})
# Stripped as the program is, of the compilers' notes too.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TRIPULSARIUM_PICTURE_DIR}/tripulsarium-picture.so\")
endif()")
if(DEFINED TRIPULSARIUM_INSTALL_BINDIR)
  set(PICTURE_PROGRAM_DIR ${TRIPULSARIUM_INSTALL_BINDIR})
else()
  set(PICTURE_PROGRAM_DIR ${CMAKE_INSTALL_BINDIR})
endif()
file(RELATIVE_PATH PICTURE_MODULE_FROM_PROGRAM /prefix/${PICTURE_PROGRAM_DIR} /prefix/${TRIPULSARIUM_PICTURE_DIR})
target_compile_definitions(tripulsarium_platform PRIVATE
    TRIPULSARIUM_PICTURE_MODULE=\"tripulsarium-picture.so\"
    TRIPULSARIUM_PICTURE_MODULE_DIR=\"${PICTURE_MODULE_FROM_PROGRAM}\")
if(NOT TRIPULSARIUM_PACKAGE_BUILD)
  # As the program sees its own folder: links resolved.
  file(REAL_PATH ${PROJECT_BINARY_DIR} PICTURE_BUILD_FOLDER)
  target_compile_definitions(tripulsarium_platform PRIVATE TRIPULSARIUM_BUILD_FOLDER=\"${PICTURE_BUILD_FOLDER}\")
endif()
