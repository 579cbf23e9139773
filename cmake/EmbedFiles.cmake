# Run as a script: cmake -DOUTPUT=FILE.cpp -DHEADER=path/of/header.h
#   -DNAMESPACE=ns -DARRAY=kName -DFILES="a;b;c" -P EmbedFiles.cmake
# writes a source file that holds each file's bytes as a string constant in
# an array of {name, bytes, size}, so a program carries them without data
# files beside it.
set(body "// Made by cmake/EmbedFiles.cmake from the files named below; do not edit.\n")
string(APPEND body "#include \"${HEADER}\"\n\nnamespace ${NAMESPACE} {\nnamespace {\n")
set(entries "")
set(index 0)
foreach(file ${FILES})
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  # Forty bytes to a line, each as \xHH; every byte escaped, so no text of
  # the file can end the literal.
  string(REPEAT "[0-9a-f]" 80 line_of_hex)
  string(REGEX REPLACE "(${line_of_hex})"
         "\\1\"\n    \"" lines "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${lines}")
  get_filename_component(name "${file}" NAME)
  string(APPEND body "const char kFile${index}[] =\n    \"${escaped}\";\n")
  string(APPEND entries "    {\"${name}\", kFile${index}, ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND body "}  // namespace\n\nconst EmbeddedFile ${ARRAY}[] = {\n${entries}};\n")
string(APPEND body "const size_t ${ARRAY}Count = ${index};\n\n}  // namespace ${NAMESPACE}\n")
# Written only when it changes, so that an unchanged page rebuilds nothing.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL body)
  file(WRITE "${OUTPUT}" "${body}")
endif()
