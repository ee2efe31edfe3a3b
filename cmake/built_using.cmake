# normals_built_using(VAR): the Built-Using field of the package when normals
# is linked statically, which puts code of the C library and of GCC's C++
# and support libraries in it: each static library the compiler links,
# traced to its Debian source package and version ("glibc (= 2.36-9),
# gcc-12 (= 12.2.0-14)"). Empty when normals is dynamic, or where dpkg does
# not know the libraries.
function(normals_built_using var)
  set(${var} "" PARENT_SCOPE)
  if(NOT NORMALS_STATIC_PROGRAM)
    return()
  endif()
  find_program(NORMALS_DPKG_QUERY dpkg-query)
  if(NOT NORMALS_DPKG_QUERY)
    return()
  endif()
  set(libraries "")
  set(options -print-file-name=libc.a -print-file-name=libstdc++.a -print-libgcc-file-name)
  foreach(option ${options})
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${option}
                    OUTPUT_VARIABLE library OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(library "${library}" REALPATH)
    list(APPEND libraries ${library})
  endforeach()
  set(sources "")
  foreach(library ${libraries})
    # "libc6-dev:amd64: /usr/lib/x86_64-linux-gnu/libc.a"
    execute_process(COMMAND ${NORMALS_DPKG_QUERY} -S ${library}
                    OUTPUT_VARIABLE owner OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(WARNING "No package holds ${library}: the package has no Built-Using")
      return()
    endif()
    string(REGEX REPLACE ": .*" "" owner "${owner}")
    execute_process(COMMAND ${NORMALS_DPKG_QUERY} -W "-f=\${source:Package} (= \${source:Version})"
                            ${owner}
                    OUTPUT_VARIABLE source OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    list(APPEND sources "${source}")
  endforeach()
  list(REMOVE_DUPLICATES sources)
  list(SORT sources)
  list(JOIN sources ", " field)
  set(${var} "${field}" PARENT_SCOPE)
endfunction()
