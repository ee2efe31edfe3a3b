# i686, Debian architecture i386: Debian's g++-i686-linux-gnu, tests under qemu-i386.
set(NORMALS_CROSS_TRIPLE i686-linux-gnu)
set(NORMALS_CROSS_DEBIAN_ARCH i386)
set(NORMALS_CROSS_QEMU qemu-i386)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(NORMALS_CROSS_MULTIARCH i386-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
