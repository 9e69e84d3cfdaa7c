# Read by cpack in a build folder not configured for the package.
message(FATAL_ERROR "This build folder is not configured for the package: configure one with "
                    "-DCMAKE_BUILD_TYPE=Release -DTRIPULSARIUM_PACKAGE_BUILD=ON and run cpack there.")
