# The ten lines every normal run prints are written once, in
# tests/support/ten_lines.txt, one a line. The scripts and the page's test
# read that file; the C and C++ tests and benchmarks include ten_lines/ten_lines.h,
# made from it here (normals::ten_lines), and a test holds the man page's
# copy to it.
set(NORMALS_TEN_LINES_FILE ${PROJECT_SOURCE_DIR}/tests/support/ten_lines.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${NORMALS_TEN_LINES_FILE})
file(STRINGS ${NORMALS_TEN_LINES_FILE} ten_lines)
list(LENGTH ten_lines NORMALS_TEN_LINES_COUNT)
if(NOT NORMALS_TEN_LINES_COUNT EQUAL 10)
  message(FATAL_ERROR "${NORMALS_TEN_LINES_FILE}: ${NORMALS_TEN_LINES_COUNT} lines, not 10")
endif()
set(NORMALS_TEN_LINES_TEXT "")
set(NORMALS_TEN_LINES_ARRAY "")
foreach(line IN LISTS ten_lines)
  string(APPEND NORMALS_TEN_LINES_TEXT "\"${line}\\n\" ")
  string(APPEND NORMALS_TEN_LINES_ARRAY "\"${line}\", ")
endforeach()
set(dir ${CMAKE_BINARY_DIR}/generated/ten_lines)
configure_file(${CMAKE_CURRENT_LIST_DIR}/ten_lines.h.in ${dir}/include/ten_lines/ten_lines.h @ONLY)
add_library(normals_ten_lines INTERFACE)
add_library(normals::ten_lines ALIAS normals_ten_lines)
target_include_directories(normals_ten_lines INTERFACE ${dir}/include)
