# Builds files into the program: writes a C++ source defining a function that returns every
# given file as {path, text}. Two halves:
#
#   lanebound_embed_files(<target> <function> <header> <folder> <glob>) (included): adds the
#     generated source of the files <folder>/<glob> to <target>; the source defines
#     std::span<const <record>> <function>() as declared in <header>.
#   cmake -DOUTPUT=... -DFUNCTION=... -DHEADER=... -DRECORD=... -DSOURCE_DIR=... -DFILES=a;b
#     -P embed_files.cmake (script mode, run by the build whenever a file changes).
#
# Paths are relative to the tree's root, so no build compiles in where the sources were.

if(CMAKE_SCRIPT_MODE_FILE)
  set(body "")
  set(table "")
  set(index 0)
  list(SORT FILES)
  foreach(rel ${FILES})
    file(READ ${SOURCE_DIR}/${rel} hex HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR bytes "${digits} / 2")
    # Every byte as a \x escape: any text survives, quotes, backslashes and UTF-8 included.
    string(REGEX REPLACE "(..)" "\\\\x\\1" escaped "${hex}")
    # Split into lines of 32 bytes so the source stays readable by tools.
    string(REPEAT "\\\\x.." 32 line)
    string(REGEX REPLACE "(${line})" "\\1\"\n    \"" escaped "${escaped}")
    string(APPEND body "constexpr char kFile${index}[] =\n    \"${escaped}\";\n")
    string(APPEND table "    {\"${rel}\", {kFile${index}, ${bytes}}},\n")
    math(EXPR index "${index} + 1")
  endforeach()
  set(text "// Made by cmake/embed_files.cmake from the files named below; edit those, not this.\n")
  string(APPEND text "#include \"${HEADER}\"\n\n#include <array>\n\nnamespace {\n\n${body}\n")
  string(APPEND text "const std::array<${RECORD}, ${index}> kFiles = {{\n${table}}};\n\n}  // namespace\n\n")
  string(APPEND text "std::span<const ${RECORD}> ${FUNCTION}() { return kFiles; }\n")
  # Rewritten only when different, so an unchanged set compiles nothing again.
  set(old "")
  if(EXISTS ${OUTPUT})
    file(READ ${OUTPUT} old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE ${OUTPUT} "${text}")
  endif()
  return()
endif()

function(lanebound_embed_files target function header record folder glob)
  file(GLOB files RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/${glob})
  string(MAKE_C_IDENTIFIER ${function} stem)
  set(output ${CMAKE_BINARY_DIR}/generated/${stem}.cpp)
  set(absolute)
  foreach(f ${files})
    list(APPEND absolute ${CMAKE_SOURCE_DIR}/${f})
  endforeach()
  string(REPLACE ";" "\\;" file_arg "${files}")
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DFUNCTION=${function} -DHEADER=${header}
      -DRECORD=${record} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} "-DFILES=${file_arg}"
      -P ${CMAKE_SOURCE_DIR}/cmake/embed_files.cmake
    DEPENDS ${absolute} ${CMAKE_SOURCE_DIR}/cmake/embed_files.cmake
    COMMENT "Building ${folder}/${glob} into ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
