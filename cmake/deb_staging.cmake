# Run by CPack on the staged tree before the .deb is made: what Debian asks
# of a package beyond the install rules (man pages compressed, a copyright
# file and a changelog under usr/share/doc, and a lintian override).
set(usr_dir ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
file(GLOB pages ${usr_dir}/share/man/man1/*.1)
foreach(page ${pages})
  execute_process(COMMAND gzip -9n -f ${page} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

set(doc_dir ${usr_dir}/share/doc/${CPACK_PACKAGE_NAME})
file(MAKE_DIRECTORY ${doc_dir})
file(COPY_FILE ${CPACK_NORMALS_SOURCE_DIR}/docs/copyright ${doc_dir}/copyright)
string(TIMESTAMP changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE ${doc_dir}/changelog.Debian
     "${CPACK_PACKAGE_NAME} (${CPACK_PACKAGE_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}) unstable; urgency=medium\n\n"
     "  * Built from the project's own CMake build.\n\n"
     " -- ${CPACK_PACKAGE_CONTACT}  ${changelog_date}\n")
execute_process(COMMAND gzip -9n -f ${doc_dir}/changelog.Debian COMMAND_ERROR_IS_FATAL ANY)

# normals is static on purpose: no loader or relocations at each start.
if(CPACK_NORMALS_STATIC_PROGRAM)
  set(override_dir ${usr_dir}/share/lintian/overrides)
  file(MAKE_DIRECTORY ${override_dir})
  file(WRITE ${override_dir}/${CPACK_PACKAGE_NAME}
       "${CPACK_PACKAGE_NAME}: statically-linked-binary [usr/bin/normals]\n")
endif()
file(CHMOD_RECURSE ${usr_dir}/share DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
     GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE FILE_PERMISSIONS OWNER_READ OWNER_WRITE
     GROUP_READ WORLD_READ)
