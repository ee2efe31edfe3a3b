# The time a reproducible build stamps on what it makes (the man pages' date,
# the Debian package's file times), read at configure time:
# SOURCE_DATE_EPOCH when the environment sets it (dpkg-buildpackage sets it
# from debian/changelog), else the last commit's time, else the changelog's,
# so that two builds of one commit agree wherever and whenever they run.
# CMake's string(TIMESTAMP) reads the variable from the environment, which
# this sets for the configure run; NORMALS_SOURCE_DATE_EPOCH carries it on
# to CPack.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(NORMALS_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  set(NORMALS_SOURCE_DATE_EPOCH "")
  find_package(Git QUIET)
  if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE NORMALS_SOURCE_DATE_EPOCH
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NORMALS_SOURCE_DATE_EPOCH STREQUAL "")
    find_program(NORMALS_DPKG_PARSECHANGELOG dpkg-parsechangelog)
    if(NORMALS_DPKG_PARSECHANGELOG)
      execute_process(COMMAND ${NORMALS_DPKG_PARSECHANGELOG}
                              -l ${PROJECT_SOURCE_DIR}/debian/changelog -S Timestamp
                      OUTPUT_VARIABLE NORMALS_SOURCE_DATE_EPOCH
                      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
  endif()
  if(NOT NORMALS_SOURCE_DATE_EPOCH STREQUAL "")
    set(ENV{SOURCE_DATE_EPOCH} ${NORMALS_SOURCE_DATE_EPOCH})
  endif()
endif()
