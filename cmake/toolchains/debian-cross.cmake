# Shared by the Debian cross toolchain files: the including file sets
# NORMALS_CROSS_TRIPLE (the compiler prefix), NORMALS_CROSS_DEBIAN_ARCH (the
# package architecture), NORMALS_CROSS_QEMU (the qemu-user binary),
# CMAKE_SYSTEM_PROCESSOR, NORMALS_CROSS_MULTIARCH where the libraries'
# folder is not named by the triple (i386-linux-gnu for i686), and
# NORMALS_CROSS_RUNTIME_ROOT where the programs' loader and C and C++
# libraries at run time are not the cross compiler's (/usr/<triple>).
#
# Debian's cross compilers (g++-<triple>) bring the target's C and C++
# libraries under /usr/<triple>; the few target libraries the tests need
# beyond them (GMP, libvterm) are Debian's own packages of the target
# architecture, unpacked by `scripts/install-deps.sh cross` into
# NORMALS_CROSS_LIBS (default /opt/normals-cross/<arch>) rather than installed
# beside the host's. Tests run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
if(NOT DEFINED NORMALS_CROSS_MULTIARCH)
  set(NORMALS_CROSS_MULTIARCH ${NORMALS_CROSS_TRIPLE})
endif()
if(NOT DEFINED NORMALS_CROSS_RUNTIME_ROOT)
  set(NORMALS_CROSS_RUNTIME_ROOT /usr/${NORMALS_CROSS_TRIPLE})
endif()
set(CMAKE_CXX_COMPILER ${NORMALS_CROSS_TRIPLE}-g++)
set(CMAKE_C_COMPILER ${NORMALS_CROSS_TRIPLE}-gcc)

if(NOT DEFINED NORMALS_CROSS_LIBS)
  if(DEFINED ENV{NORMALS_CROSS_LIBS})
    set(NORMALS_CROSS_LIBS $ENV{NORMALS_CROSS_LIBS})
  else()
    set(NORMALS_CROSS_LIBS /opt/normals-cross/${NORMALS_CROSS_DEBIAN_ARCH})
  endif()
endif()
set(NORMALS_CROSS_LIBS ${NORMALS_CROSS_LIBS} CACHE PATH
    "The target's GMP and libvterm packages unpacked (scripts/install-deps.sh cross)")
# try_compile projects see the toolchain file again, without the cache.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES NORMALS_CROSS_LIBS)

set(CMAKE_FIND_ROOT_PATH /usr/${NORMALS_CROSS_TRIPLE} ${NORMALS_CROSS_LIBS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_LIBRARY_ARCHITECTURE ${NORMALS_CROSS_MULTIARCH})

# The unpacked packages' headers (gmp.h sits in the multiarch folder) and
# libraries, found by the compiler and linker as the system's own are.
set(cross_usr ${NORMALS_CROSS_LIBS}/usr)
string(APPEND CMAKE_CXX_FLAGS_INIT
       " -isystem ${cross_usr}/include/${NORMALS_CROSS_MULTIARCH} -isystem ${cross_usr}/include")
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -L${cross_usr}/lib/${NORMALS_CROSS_MULTIARCH}")
# pkg-config reads the target's .pc files only, their paths under the
# unpacked tree.
set(ENV{PKG_CONFIG_LIBDIR} ${cross_usr}/lib/${NORMALS_CROSS_MULTIARCH}/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${NORMALS_CROSS_LIBS})

# qemu-user finds the target's loader and C and C++ libraries under -L's
# prefix; the unpacked ones through the build tree's run path.
set(CMAKE_BUILD_RPATH ${cross_usr}/lib/${NORMALS_CROSS_MULTIARCH})
set(CMAKE_CROSSCOMPILING_EMULATOR ${NORMALS_CROSS_QEMU} -L ${NORMALS_CROSS_RUNTIME_ROOT})

# The Debian architecture of the packages this build makes.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${NORMALS_CROSS_DEBIAN_ARCH})
