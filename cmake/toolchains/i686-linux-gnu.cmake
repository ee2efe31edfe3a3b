# i686, Debian architecture i386: Debian's g++-i686-linux-gnu, tests under qemu-i386.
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
