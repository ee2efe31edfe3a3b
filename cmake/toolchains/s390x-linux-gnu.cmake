# s390x, Debian architecture s390x: Debian's g++-s390x-linux-gnu, tests under qemu-s390x.
set(NORMALS_CROSS_TRIPLE s390x-linux-gnu)
set(NORMALS_CROSS_DEBIAN_ARCH s390x)
set(NORMALS_CROSS_QEMU qemu-s390x)
set(CMAKE_SYSTEM_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
