# aarch64, Debian architecture arm64: Debian's g++-aarch64-linux-gnu, tests under qemu-aarch64.
set(NORMALS_CROSS_TRIPLE aarch64-linux-gnu)
set(NORMALS_CROSS_DEBIAN_ARCH arm64)
set(NORMALS_CROSS_QEMU qemu-aarch64)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
