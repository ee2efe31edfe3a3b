# The layers as this build declares and links them, for
# scripts/check-layers.sh: for each folder that makes a library or an
# executable of the system, a line "folder: the folders it links" and a line
# "folder passes on: those of them its callers get too" (public links), each
# folder named once; and for a folder that makes a library, "folder layer:
# the layers its libraries declare" (normals_add_library's LAYER, "?" for a
# library that declares none). The check allows a folder the headers of what
# it links and of what those pass on, as the include paths propagate, and
# holds each link to the declared layers, so the CMakeLists are the one
# table of the layers. Tests, benchmarks and fuzz targets are no layer, and
# neither is this top folder's own targets (the warnings, the ten lines).
function(normals_write_layers file)
  set(pending ${PROJECT_SOURCE_DIR})
  set(targets "")
  while(pending)
    list(POP_FRONT pending dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND pending ${subdirs})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
    # Sources from outside the tree (GoogleTest in a cross build) are no layer.
    if(folder STREQUAL "" OR folder MATCHES "(^|/)(tests|bench|fuzz)(/|$)" OR folder MATCHES "^\\.\\./")
      continue()
    endif()
    get_property(here DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS here)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "EXECUTABLE")
        list(APPEND targets ${target})
        set(folder_of_${target} ${folder})
      endif()
    endforeach()
  endwhile()

  set(folders "")
  foreach(target IN LISTS targets)
    set(folder ${folder_of_${target}})
    list(APPEND folders ${folder})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      get_target_property(layer ${target} NORMALS_LAYER)
      if(NOT layer AND NOT layer STREQUAL "0")
        set(layer "?")
      endif()
      list(APPEND layers_of_${folder} ${layer})
    endif()
    # LINK_LIBRARIES: every link; INTERFACE_LINK_LIBRARIES: those the
    # target's callers get too (a static library's private ones are there as
    # $<LINK_ONLY:...>, which they do not).
    foreach(kind LINK INTERFACE_LINK)
      get_target_property(links ${target} ${kind}_LIBRARIES)
      if(NOT links)
        set(links "")
      endif()
      foreach(link IN LISTS links)
        if(NOT TARGET ${link})
          continue()
        endif()
        get_target_property(aliased ${link} ALIASED_TARGET)
        if(aliased)
          set(link ${aliased})
        endif()
        get_target_property(link_dir ${link} SOURCE_DIR)
        file(RELATIVE_PATH link_folder ${PROJECT_SOURCE_DIR} ${link_dir})
        if(NOT link_folder STREQUAL "" AND NOT link_folder STREQUAL folder)
          list(APPEND ${kind}_of_${folder} ${link_folder})
        endif()
      endforeach()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES folders)

  set(text "")
  foreach(folder IN LISTS folders)
    foreach(kind LINK INTERFACE_LINK)
      set(links ${${kind}_of_${folder}})
      list(REMOVE_DUPLICATES links)
      list(JOIN links " " ${kind})
    endforeach()
    string(APPEND text "${folder}: ${LINK}\n${folder} passes on: ${INTERFACE_LINK}\n")
    if(DEFINED layers_of_${folder})
      set(layers ${layers_of_${folder}})
      list(REMOVE_DUPLICATES layers)
      list(JOIN layers " " layers)
      string(APPEND text "${folder} layer: ${layers}\n")
    endif()
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()
