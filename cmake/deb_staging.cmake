# Run by CPack on the staged tree before the .deb is made: what Debian asks
# of a package beyond the install rules (man pages compressed, the programs
# without the compiler's notes, a copyright file and the changelog under
# usr/share/doc, and a lintian override), as debhelper does it for the
# source package.
set(usr_dir ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
file(GLOB pages ${usr_dir}/share/man/man1/*.1)
foreach(page ${pages})
  execute_process(COMMAND gzip -9n -f ${page} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# As dh_strip strips a program, after CPack's own strip: the compiler's
# version strings go too.
file(GLOB programs ${usr_dir}/bin/*)
foreach(program ${programs})
  execute_process(COMMAND ${CPACK_NORMALS_STRIP} --remove-section=.comment --remove-section=.note
                          ${program}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()

set(debian_dir ${CPACK_NORMALS_SOURCE_DIR}/debian)
set(doc_dir ${usr_dir}/share/doc/${CPACK_PACKAGE_NAME})
file(MAKE_DIRECTORY ${doc_dir})
file(COPY_FILE ${debian_dir}/copyright ${doc_dir}/copyright)
# A native package's changelog is changelog.gz.
file(COPY_FILE ${debian_dir}/changelog ${doc_dir}/changelog)
execute_process(COMMAND gzip -9n -f ${doc_dir}/changelog COMMAND_ERROR_IS_FATAL ANY)

if(CPACK_NORMALS_STATIC_PROGRAM)
  set(override_dir ${usr_dir}/share/lintian/overrides)
  file(MAKE_DIRECTORY ${override_dir})
  file(COPY_FILE ${debian_dir}/${CPACK_PACKAGE_NAME}.lintian-overrides
       ${override_dir}/${CPACK_PACKAGE_NAME})
endif()
file(CHMOD_RECURSE ${usr_dir}/share DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
     GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE FILE_PERMISSIONS OWNER_READ OWNER_WRITE
     GROUP_READ WORLD_READ)
