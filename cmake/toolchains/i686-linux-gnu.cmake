# i686, Debian architecture i386: Debian's g++-i686-linux-gnu, tests under
# qemu-i386, or natively where the machine runs i386 programs.
set(NORMALS_CROSS_TRIPLE i686-linux-gnu)
set(NORMALS_CROSS_DEBIAN_ARCH i386)
set(NORMALS_CROSS_QEMU qemu-i386)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(NORMALS_CROSS_MULTIARCH i386-linux-gnu)
# Under qemu-i386 a fork with the cross compiler's own C library never
# returns in the child; this machine's 32-bit libraries (libc6-i386,
# lib32stdc++6) run the same binaries.
set(NORMALS_CROSS_RUNTIME_ROOT /)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

# An amd64 kernel runs i386 programs itself: the suite then runs natively,
# which sees what qemu-user hides (it opens files past 2 GiB for any
# program). The probe is the i386 loader run as a program;
# -DNORMALS_CROSS_NATIVE=OFF keeps qemu.
if(NOT DEFINED NORMALS_CROSS_NATIVE)
  execute_process(COMMAND /lib/ld-linux.so.2 --help RESULT_VARIABLE native_probe
                  OUTPUT_QUIET ERROR_QUIET)
  if(native_probe EQUAL 0)
    set(NORMALS_CROSS_NATIVE ON)
  else()
    set(NORMALS_CROSS_NATIVE OFF)
  endif()
endif()
set(NORMALS_CROSS_NATIVE ${NORMALS_CROSS_NATIVE} CACHE BOOL "Run the i386 tests natively, not under qemu-i386")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES NORMALS_CROSS_NATIVE)
if(NORMALS_CROSS_NATIVE)
  unset(CMAKE_CROSSCOMPILING_EMULATOR)
endif()
