# The Windows release: a zip of the two programs, the licence, both manual
# pages as text and a short text file, cpack --preset windows (or cpack -G
# ZIP in the build tree).
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME normals)
set(CPACK_PACKAGE_VENDOR "the normals developers")
set(CPACK_SYSTEM_NAME windows-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
# The text files with Windows line ends, for any editor there.
configure_file(${PROJECT_SOURCE_DIR}/platform/windows/README.txt ${CMAKE_BINARY_DIR}/README.txt
               @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/README.txt ${CMAKE_BINARY_DIR}/LICENSE.txt DESTINATION .)

# The manual pages as plain ASCII text (no overstrikes, no escapes, no
# hyphenation), as no manual reader comes with Windows.
find_program(NORMALS_GROFF groff REQUIRED)
set(manual_texts)
foreach(page normals real6calc)
  set(source ${CMAKE_BINARY_DIR}/docs/${page}.1)
  set(text ${CMAKE_BINARY_DIR}/docs/${page}.txt)
  configure_file(${PROJECT_SOURCE_DIR}/docs/${page}.1.in ${source} @ONLY)
  add_custom_command(
    OUTPUT ${text}
    COMMAND sh -c "\"$0\" -man -Tascii -P-cbou -rHY=0 \"$1\" | sed 's/$/\\r/' > \"$2\""
            ${NORMALS_GROFF} ${source} ${text}
    DEPENDS ${source}
    COMMENT "The manual page ${page}(1) as text"
    VERBATIM)
  list(APPEND manual_texts ${text})
endforeach()
add_custom_target(normals_manual_texts ALL DEPENDS ${manual_texts})
install(FILES ${manual_texts} DESTINATION .)
include(CPack)
