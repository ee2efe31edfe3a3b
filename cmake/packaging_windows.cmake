# The Windows release: a zip of the two programs and a short text file,
# cpack --preset windows (or cpack -G ZIP in the build tree).
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME normals)
set(CPACK_PACKAGE_VENDOR "the normals developers")
set(CPACK_SYSTEM_NAME windows-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
# The text file with Windows line ends, for any editor there.
configure_file(${PROJECT_SOURCE_DIR}/platform/windows/README.txt ${CMAKE_BINARY_DIR}/README.txt
               @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/README.txt DESTINATION .)
include(CPack)
