# The Debian package of the two programs and their man pages:
# cmake --build <dir> --target package (or cpack -G DEB in the build tree).
# debian/ holds the source package the archive takes (dpkg-buildpackage);
# this is the quick way to the same binary package, and reads its fields
# from debian/control and its history from debian/changelog.
include(${CMAKE_CURRENT_LIST_DIR}/debian_control.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/built_using.cmake)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME normals)
set(CPACK_PACKAGE_VENDOR "the normals authors")
# Whoever builds and ships the package: debian/control's Maintainer, which a
# distributor sets there for both packages, or for this one alone at
# configure time, -DNORMALS_PACKAGE_MAINTAINER="Name <address>" (see README).
normals_debian_control(Maintainer control_maintainer)
set(NORMALS_PACKAGE_MAINTAINER "${control_maintainer}" CACHE STRING
    "The Debian package's maintainer, as \"Name <address>\"")
set(CPACK_PACKAGE_CONTACT "${NORMALS_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${NORMALS_PACKAGE_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
normals_debian_control(Description description)
string(FIND "${description}" "\n" summary_end)
string(SUBSTRING "${description}" 0 ${summary_end} CPACK_PACKAGE_DESCRIPTION_SUMMARY)
math(EXPR summary_end "${summary_end} + 1")
string(SUBSTRING "${description}" ${summary_end} -1 CPACK_DEBIAN_PACKAGE_DESCRIPTION)
# The version is debian/changelog's, a native package's (no Debian revision).
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^normals \\(${PROJECT_VERSION}\\) ")
  message(WARNING "debian/changelog's first entry is not version ${PROJECT_VERSION}: ${changelog_top}")
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
normals_debian_control(Section CPACK_DEBIAN_PACKAGE_SECTION)
normals_debian_control(Priority CPACK_DEBIAN_PACKAGE_PRIORITY)
# Fields CPack's generator cannot write, added by deb_fields.cmake.
normals_debian_control(Multi-Arch CPACK_NORMALS_MULTI_ARCH)
normals_built_using(CPACK_NORMALS_BUILT_USING)
# For debian/rules, which builds the source package's binary in this tree.
file(WRITE ${CMAKE_BINARY_DIR}/built-using.txt "${CPACK_NORMALS_BUILT_USING}\n")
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
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_fields.cmake)
# For those scripts.
set(CPACK_NORMALS_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_NORMALS_STATIC_PROGRAM ${NORMALS_STATIC_PROGRAM})
set(CPACK_NORMALS_STRIP ${CMAKE_STRIP})
set(CPACK_NORMALS_SOURCE_DATE_EPOCH ${NORMALS_SOURCE_DATE_EPOCH})
include(CPack)
