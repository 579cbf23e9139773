# What a Windows user unpacks: the programs, stripped, and a plain-text
# README with CR LF line ends, in one zip in the build tree (`make windows`).
# The converter is there where the sound libraries could be built.
find_program(VSA_ZIP zip REQUIRED)
set(package_name vsa-tools-${PROJECT_VERSION}-windows-x64)
set(package_dir ${CMAKE_BINARY_DIR}/${package_name})
set(package_zip ${CMAKE_BINARY_DIR}/${package_name}.zip)
set(package_readme ${CMAKE_BINARY_DIR}/README-windows.txt)

set(package_programs zolvex zolvexsw kalimbo zolvextrack)
if(TARGET zolvexprep)
  list(APPEND package_programs zolvexprep)
  set(PACKAGE_PROGRAM_COUNT Five)
  set(PACKAGE_CONVERTER_LINE "  zolvexprep.exe   the converter of any recording into the analysers' input\n")
  file(READ ${CMAKE_SOURCE_DIR}/docs/windows/converter.txt PACKAGE_CONVERTER_SECTION)
else()
  set(PACKAGE_PROGRAM_COUNT Four)
  set(PACKAGE_CONVERTER_LINE "")
  file(READ ${CMAKE_SOURCE_DIR}/docs/windows/no-converter.txt PACKAGE_CONVERTER_SECTION)
endif()
configure_file(${CMAKE_SOURCE_DIR}/docs/windows/README.txt ${package_readme} @ONLY NEWLINE_STYLE CRLF)
# The converter has the sound libraries linked in: each one's copyright and
# licence, its Debian source package's, and the GNU licences they name go
# into licences\.
set(copy_licences)
if(TARGET zolvexprep)
  list(APPEND copy_licences COMMAND ${CMAKE_COMMAND} -E make_directory ${package_dir}/licences)
  file(GLOB library_trees LIST_DIRECTORIES true ${VSA_SOUND_LIBS_DIR}/trees/*)
  foreach(tree ${library_trees})
    get_filename_component(library ${tree} NAME)
    list(APPEND copy_licences COMMAND ${CMAKE_COMMAND} -E copy ${tree}/debian/copyright
         ${package_dir}/licences/${library}.txt)
  endforeach()
  foreach(licence LGPL-2 LGPL-2.1 GPL-2)
    list(APPEND copy_licences COMMAND ${CMAKE_COMMAND} -E copy /usr/share/common-licenses/${licence}
         ${package_dir}/licences/${licence}.txt)
  endforeach()
endif()
set(copy_and_strip)
foreach(program ${package_programs})
  list(APPEND copy_and_strip
       COMMAND ${CMAKE_STRIP} -o ${package_dir}/${program}.exe $<TARGET_FILE:${program}>)
endforeach()
add_custom_command(
  OUTPUT ${package_zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${package_dir} ${package_zip}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${package_dir}
  ${copy_and_strip}
  COMMAND ${CMAKE_COMMAND} -E copy ${package_readme} ${package_dir}/README.txt
  ${copy_licences}
  COMMAND ${VSA_ZIP} -q -X -r ${package_zip} ${package_name}
  DEPENDS ${package_programs} ${package_readme}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Packing ${package_name}.zip"
  VERBATIM)
add_custom_target(windows_zip ALL DEPENDS ${package_zip})
