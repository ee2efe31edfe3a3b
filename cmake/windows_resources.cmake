# The Windows programs' resources: the project's icon (drawn from the page's
# SVG at build time), a manifest (UTF-8 code page, long paths) and the
# version, compiled by windres into each .exe.
enable_language(RC)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(NORMALS_ICON_FILE ${CMAKE_BINARY_DIR}/resources/normals.ico)
add_custom_command(
  OUTPUT ${NORMALS_ICON_FILE}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/make-icon.py
          ${PROJECT_SOURCE_DIR}/platform/web/page/icon.svg ${NORMALS_ICON_FILE}
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/make-icon.py ${PROJECT_SOURCE_DIR}/platform/web/page/icon.svg
  COMMENT "Drawing the icon")
add_custom_target(normals_icon DEPENDS ${NORMALS_ICON_FILE})

# normals_windows_resources(TARGET DESCRIPTION): TARGET's .exe carries them.
function(normals_windows_resources target description)
  set(NORMALS_PROGRAM_NAME ${target})
  set(NORMALS_PROGRAM_DESCRIPTION ${description})
  set(NORMALS_MANIFEST_FILE ${CMAKE_BINARY_DIR}/resources/${target}.manifest)
  set(rc ${CMAKE_BINARY_DIR}/resources/${target}.rc)
  set(windows ${PROJECT_SOURCE_DIR}/platform/windows/resources)
  configure_file(${windows}/program.manifest.in ${NORMALS_MANIFEST_FILE} @ONLY)
  configure_file(${windows}/program.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${NORMALS_ICON_FILE};${NORMALS_MANIFEST_FILE}")
  add_dependencies(${target} normals_icon)
endfunction()
