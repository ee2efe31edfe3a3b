# Joins the page's parts, in the order given, into the one script that
# follows the module's factory: one closure, so that the parts share their
# names and leave none on the page.
#   cmake -DOUTPUT=file -DPARTS="a.js;b.js" -P page_script.cmake
set(script "(function () {\n'use strict';\n")
foreach(part IN LISTS PARTS)
  file(READ ${part} text)
  string(APPEND script "\n${text}")
endforeach()
string(APPEND script "\n})();\n")
file(WRITE ${OUTPUT} "${script}")
