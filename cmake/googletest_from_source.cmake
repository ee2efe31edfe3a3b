# GoogleTest for a cross target, built from Debian's sources
# (/usr/src/googletest, package googletest): the host's libgtest is for the
# build machine only. Gives the targets find_package(GTest) gives.
set(GOOGLETEST_SOURCE_DIR /usr/src/googletest/googletest
    CACHE PATH "GoogleTest's sources, built for the target")
if(NOT EXISTS ${GOOGLETEST_SOURCE_DIR}/src/gtest-all.cc)
  message(FATAL_ERROR "No GoogleTest sources in ${GOOGLETEST_SOURCE_DIR}: "
                      "sh scripts/install-deps.sh installs them")
endif()
find_package(Threads REQUIRED)

add_library(normals_gtest STATIC ${GOOGLETEST_SOURCE_DIR}/src/gtest-all.cc)
target_include_directories(normals_gtest SYSTEM PUBLIC ${GOOGLETEST_SOURCE_DIR}/include
                           PRIVATE ${GOOGLETEST_SOURCE_DIR})
target_link_libraries(normals_gtest PUBLIC Threads::Threads)
add_library(GTest::gtest ALIAS normals_gtest)

add_library(normals_gtest_main STATIC ${GOOGLETEST_SOURCE_DIR}/src/gtest_main.cc)
target_link_libraries(normals_gtest_main PUBLIC normals_gtest)
add_library(GTest::gtest_main ALIAS normals_gtest_main)
