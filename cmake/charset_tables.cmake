# The 8-bit character sets of Debian's locales, as tables made here by this
# machine's iconv program: what each byte 80h-FFh stands for, in Unicode.
# The host looks its locale's set up in them, so that a static program
# loads no conversion module at run time. The tables are data of the sets,
# not of this machine, so a cross build uses the same.
set(NORMALS_CHARSETS
  ISO-8859-1 ISO-8859-2 ISO-8859-3 ISO-8859-4 ISO-8859-5 ISO-8859-6 ISO-8859-7
  ISO-8859-8 ISO-8859-9 ISO-8859-10 ISO-8859-11 ISO-8859-13 ISO-8859-14
  ISO-8859-15 ISO-8859-16 KOI8-R KOI8-U KOI8-T CP1250 CP1251 CP1252 CP1253
  CP1254 CP1255 CP1256 CP1257 PT154 RK1048 TIS-620 GEORGIAN-PS ARMSCII-8 CP437
  CP850 CP866)

# Writes `output`, a C++ source that defines CHARSET_TABLES.
function(normals_charset_tables output)
  find_program(NORMALS_ICONV iconv REQUIRED)
  set(work "${CMAKE_CURRENT_BINARY_DIR}/charset_tables")
  file(MAKE_DIRECTORY "${work}")
  # Each byte on a line of its own: a byte the set lacks leaves its line
  # empty (-c), so the lines keep their places.
  string(ASCII 10 newline)
  set(bytes "")
  foreach(byte RANGE 128 255)
    string(ASCII ${byte} char)
    string(APPEND bytes "${char}${newline}")
  endforeach()
  file(WRITE "${work}/bytes" "${bytes}")
  set(entries "")
  foreach(set IN LISTS NORMALS_CHARSETS)
    execute_process(
      COMMAND "${NORMALS_ICONV}" -c -f ${set} -t UTF-32BE "${work}/bytes"
      OUTPUT_FILE "${work}/${set}.utf32" RESULT_VARIABLE failed ERROR_QUIET)
    file(READ "${work}/${set}.utf32" hex HEX)
    string(LENGTH "${hex}" length)
    if(NOT failed EQUAL 0 AND length EQUAL 0)
      message(STATUS "charset tables: iconv knows no ${set}; left out")
      continue()
    endif()
    # UTF-32BE units, eight hex digits each; a line feed ends each byte's.
    set(points "")
    set(point "0")
    set(lines 0)
    math(EXPR last "${length} - 8")
    foreach(at RANGE 0 ${last} 8)
      string(SUBSTRING "${hex}" ${at} 8 unit)
      if(unit STREQUAL "0000000a")
        string(APPEND points "0x${point},")
        set(point "0")
        math(EXPR lines "${lines} + 1")
      else()
        string(REGEX REPLACE "^0000" "" point "${unit}")
      endif()
    endforeach()
    if(NOT lines EQUAL 128)
      message(STATUS "charset tables: ${set} is no 8-bit set here; left out")
      continue()
    endif()
    string(APPEND entries "  {\"${set}\", {${points}}},\n")
  endforeach()
  file(WRITE "${output}.new"
    "// Made by cmake/charset_tables.cmake from this machine's iconv.\n"
    "#include \"posix/charset_tables.h\"\n\n"
    "const CharsetTable CHARSET_TABLES[] = {\n${entries}};\n"
    "const size_t CHARSET_TABLE_COUNT = sizeof CHARSET_TABLES / sizeof CHARSET_TABLES[0];\n")
  file(COPY_FILE "${output}.new" "${output}" ONLY_IF_DIFFERENT)
endfunction()
