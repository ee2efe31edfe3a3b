# Run by CPack on each .deb it made: the fields its generator cannot write
# (Multi-Arch, and Built-Using for the static program) go into the control
# file, whose fields are put in the order debhelper writes them, and the
# package is built again by dpkg-deb, which stamps every time in it with
# SOURCE_DATE_EPOCH, so that two runs give the same bytes.
find_program(dpkg_deb dpkg-deb REQUIRED)
if(NOT CPACK_NORMALS_SOURCE_DATE_EPOCH STREQUAL "" AND NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_NORMALS_SOURCE_DATE_EPOCH})
endif()
set(order Package Version Architecture Multi-Arch Maintainer Installed-Size Depends Built-Using
          Section Priority Description)
foreach(deb ${CPACK_PACKAGE_FILES})
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(tree ${deb}.tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND ${dpkg_deb} --raw-extract ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)

  # Each field's text, its continuation lines included.
  file(READ ${tree}/DEBIAN/control control)
  string(REPLACE ";" "\\;" control "${control}")
  string(REPLACE "\n" ";" lines "${control}")
  set(name "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z-]+): (.*)")
      set(name ${CMAKE_MATCH_1})
      set(field_${name} "${CMAKE_MATCH_2}")
    elseif(line MATCHES "^ " AND name)
      string(APPEND field_${name} "\n${line}")
    endif()
  endforeach()
  set(field_Multi-Arch ${CPACK_NORMALS_MULTI_ARCH})
  set(field_Built-Using ${CPACK_NORMALS_BUILT_USING})

  set(control "")
  foreach(name ${order})
    if(NOT "${field_${name}}" STREQUAL "")
      string(APPEND control "${name}: ${field_${name}}\n")
    endif()
  endforeach()
  file(WRITE ${tree}/DEBIAN/control "${control}")
  execute_process(COMMAND ${dpkg_deb} --root-owner-group -Zgzip --build ${tree} ${deb}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
