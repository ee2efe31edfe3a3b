# GoogleTest compiled with the project for its target from Debian's sources
# (package googletest, /usr/src/googletest), for cross builds, whose target
# has no GoogleTest library installed, and for a build with another C++
# library than Debian's GoogleTest was built with (clang's libc++). Gives the
# targets find_package(GTest) would: GTest::gtest and GTest::gtest_main.
set(NORMALS_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH
    "GoogleTest's sources, built for the target when cross compiling")
if(NOT EXISTS ${NORMALS_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${NORMALS_GOOGLETEST_SOURCE_DIR}: "
                      "scripts/install-deps.sh cross installs Debian's googletest")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
# Their code, not ours: its warnings are not ours to mend.
set(saved_cxx_flags ${CMAKE_CXX_FLAGS})
string(APPEND CMAKE_CXX_FLAGS " -w")
add_subdirectory(${NORMALS_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
set(CMAKE_CXX_FLAGS ${saved_cxx_flags})
if(NOT TARGET GTest::gtest OR NOT TARGET GTest::gtest_main)
  message(FATAL_ERROR "${NORMALS_GOOGLETEST_SOURCE_DIR} gives no GTest::gtest and GTest::gtest_main")
endif()
