# The Debian package of the two programs and their man pages:
# cmake --build <dir> --target package (or cpack -G DEB in the build tree).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME normals)
set(CPACK_PACKAGE_VENDOR "the normals authors")
# Whoever builds and ships the package: a distributor sets it at configure
# time, -DNORMALS_PACKAGE_MAINTAINER="Name <address>" (see README).
set(NORMALS_PACKAGE_MAINTAINER "normals authors <normals@example.org>" CACHE STRING
    "The Debian package's maintainer, as \"Name <address>\"")
set(CPACK_PACKAGE_CONTACT "${NORMALS_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${NORMALS_PACKAGE_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ten normal deviates in a six-byte software real")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "normals clears the screen, prints ten pseudo-random normal deviates (mean
100, standard deviation 10) from a fixed-seed generator in a six-byte
truncating software real, and waits for one edited input line. It runs
full-screen in a terminal or as a plain transcript in a pipe.
.
real6calc answers requests on the same six-byte real, one a line: the four
operations, decimal text, the generator and the normal deviate, for checking
them against outside vectors.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Computed from the executables by dpkg-shlibdeps: real6calc's C and C++
# libraries (normals is linked statically unless NORMALS_STATIC_PROGRAM is off).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(CMAKE_CROSSCOMPILING)
  # dpkg-shlibdeps reads this machine's package database, which knows no
  # libraries of the target: the versions it gives real6calc's libraries
  # natively (its symbols need glibc 2.34, GCC 3.0's unwinder, 3.5's on
  # ARM, and GLIBCXX_3.4.20), checked against each target's binary by
  # scripts/ci-cross.sh. The architecture is the toolchain file's.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  set(unwinder 3.0)
  if(CPACK_DEBIAN_PACKAGE_ARCHITECTURE STREQUAL armhf)
    set(unwinder 3.5)
  endif()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6 (>= 2.34), libgcc-s1 (>= ${unwinder}), libstdc++6 (>= 5)")
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_staging.cmake)
# For that script.
set(CPACK_NORMALS_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_NORMALS_STATIC_PROGRAM ${NORMALS_STATIC_PROGRAM})
include(CPack)
