# A build made for a Debian package outside debhelper (the release preset,
# the cross builds, packed by CPack) takes the flags debian/rules asks
# dpkg-buildflags for: all hardening (fortify, the stack protector, relro,
# bindnow), large files on 32-bit targets, and the source path mapped to "."
# (so that two checkouts at different paths build the same bytes). Under dpkg-buildpackage they come
# from the environment instead, and this stays off. The build type's own
# optimisation follows them on the command line, and wins.
option(NORMALS_DEBIAN_BUILD_FLAGS "Compile and link with dpkg-buildflags' hardening and path map" OFF)
if(NORMALS_DEBIAN_BUILD_FLAGS)
  find_program(NORMALS_DPKG_BUILDFLAGS dpkg-buildflags)
endif()
# The programs alone build without dpkg-dev; a package is made with it
# (dpkg-shlibdeps is there too).
if(NORMALS_DEBIAN_BUILD_FLAGS AND NOT NORMALS_DPKG_BUILDFLAGS)
  message(WARNING "dpkg-buildflags (dpkg-dev) not found: built without Debian's flags, fit to run but not to package")
elseif(NORMALS_DEBIAN_BUILD_FLAGS)
  set(buildflags_env "DEB_BUILD_MAINT_OPTIONS=hardening=+all future=+lfs")
  # A cross toolchain file names the target, whose defaults may differ.
  if(NORMALS_CROSS_DEBIAN_ARCH)
    list(APPEND buildflags_env DEB_HOST_ARCH=${NORMALS_CROSS_DEBIAN_ARCH})
  endif()
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    # Run from the source tree: the path map is of the working directory.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${buildflags_env}
                            ${NORMALS_DPKG_BUILDFLAGS} --get ${kind}
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE buildflags_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  string(APPEND CMAKE_CXX_FLAGS " ${buildflags_CPPFLAGS} ${buildflags_CXXFLAGS}")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " ${buildflags_LDFLAGS}")
endif()
