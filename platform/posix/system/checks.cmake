# What the system under the POSIX host has beyond POSIX, found by trying it
# at configure time, never by the system's name. Each finding picks a call
# or its portable fallback (platform/posix/system/CMakeLists.txt); with
# NORMALS_FORCE_PORTABLE every check reports "absent", so that a build here
# runs the fallbacks a port would (the `portable` preset).
include(CheckCXXSourceCompiles)
include(CheckCXXSymbolExists)

option(NORMALS_FORCE_PORTABLE "Take every portable fallback of platform/posix/system" OFF)

# normals_system_check(VAR SOURCE src [LIBRARIES ...] [LINK_OPTIONS ...])
# normals_system_check(VAR SYMBOL name HEADER header)
# VAR becomes 1 when the source compiles and links (with those libraries
# and options), or when the header declares or defines the symbol; else 0.
function(normals_system_check var)
  # PARSE_ARGV keeps the semicolons of a source whole.
  cmake_parse_arguments(PARSE_ARGV 1 C "" "SOURCE;SYMBOL;HEADER" "LIBRARIES;LINK_OPTIONS")
  if(NORMALS_FORCE_PORTABLE)
    message(STATUS "${var}: forced absent")
    set(${var} 0 PARENT_SCOPE)
    return()
  endif()
  if(C_SYMBOL)
    check_cxx_symbol_exists(${C_SYMBOL} ${C_HEADER} ${var})
  else()
    set(CMAKE_REQUIRED_LIBRARIES ${C_LIBRARIES})
    set(CMAKE_REQUIRED_LINK_OPTIONS ${C_LINK_OPTIONS})
    check_cxx_source_compiles("${C_SOURCE}" ${var})
  endif()
  if(${var})
    set(${var} 1 PARENT_SCOPE)
  else()
    set(${var} 0 PARENT_SCOPE)
  endif()
endfunction()

# A static program: no dynamic loader or relocations at each start, which
# is most of a run's time; the default only where one links.
if(WIN32 OR EMSCRIPTEN)
  set(NORMALS_HAVE_STATIC_LINK 1)
else()
  find_package(Threads REQUIRED)
  normals_system_check(NORMALS_HAVE_STATIC_LINK SOURCE "int main() { return 0; }"
                       LIBRARIES Threads::Threads LINK_OPTIONS -static)
endif()
if(NORMALS_HAVE_STATIC_LINK)
  set(NORMALS_HAVE_STATIC_LINK ON)
else()
  set(NORMALS_HAVE_STATIC_LINK OFF)
endif()
