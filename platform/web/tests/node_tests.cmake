# The page's parts that need no browser, run in Node: the key translation,
# and how the log of a screen reader finds the rows a scroll brought.
# Included by the page's tests, and by a native build's, so that the default
# suite runs it too.
find_program(NORMALS_NODE node REQUIRED)
add_test(NAME page_keys
  COMMAND ${NORMALS_NODE} --test ${CMAKE_CURRENT_LIST_DIR}/keys.test.mjs
  WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
set_tests_properties(page_keys PROPERTIES ENVIRONMENT "NORMALS_KEY_TABLES_JS=${NORMALS_KEY_TABLES_JS}")
add_test(NAME page_spoken
  COMMAND ${NORMALS_NODE} --test ${CMAKE_CURRENT_LIST_DIR}/spoken.test.mjs
  WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
