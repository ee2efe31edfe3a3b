# armhf, Debian architecture armhf: Debian's g++-arm-linux-gnueabihf, tests under qemu-arm.
set(NORMALS_CROSS_TRIPLE arm-linux-gnueabihf)
set(NORMALS_CROSS_DEBIAN_ARCH armhf)
set(NORMALS_CROSS_QEMU qemu-arm)
set(CMAKE_SYSTEM_PROCESSOR arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
