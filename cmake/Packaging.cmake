# What an installed toolset carries besides the programs, and its Debian
# package: `cmake --install` puts the programs into bin/ and their manual
# pages into share/man/man1/; `cpack -G DEB` in the build tree wraps the same
# layout for /usr.

# --- manual pages with the project's version, compressed as the manual
# reader and dpkg expect them
find_program(VSA_GZIP gzip REQUIRED)
set(man_build_dir ${CMAKE_BINARY_DIR}/man)
set(man_outputs)
foreach(page zolvex kalimbo zolvexprep zolvextrack)
  set(versioned ${man_build_dir}/${page}.1)
  set(compressed ${versioned}.gz)
  configure_file(${CMAKE_SOURCE_DIR}/docs/man/${page}.1 ${versioned} @ONLY)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND ${VSA_GZIP} -9 -n -k -f ${versioned}
    DEPENDS ${versioned}
    COMMENT "Compressing manual page ${page}.1"
    VERBATIM)
  list(APPEND man_outputs ${compressed})
endforeach()
# zolvexsw is the same analyser; its page is the zolvex page under its name.
add_custom_command(
  OUTPUT ${man_build_dir}/zolvexsw.1.gz
  COMMAND ${CMAKE_COMMAND} -E create_symlink zolvex.1.gz zolvexsw.1.gz
  DEPENDS ${man_build_dir}/zolvex.1.gz
  WORKING_DIRECTORY ${man_build_dir}
  VERBATIM)
list(APPEND man_outputs ${man_build_dir}/zolvexsw.1.gz)
add_custom_target(man_pages ALL DEPENDS ${man_outputs})
install(FILES ${man_outputs} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# --- Debian package
# The maintainer is whoever builds the package, as git knows them, or else
# the author of the commit built; -DVSA_PACKAGE_MAINTAINER="Name <address>"
# names another. Without one, cpack refuses to build the package.
execute_process(COMMAND git config user.name WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                OUTPUT_VARIABLE git_user_name OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
execute_process(COMMAND git config user.email WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                OUTPUT_VARIABLE git_user_email OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
execute_process(COMMAND git log -1 --format=%an\ <%ae> WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                OUTPUT_VARIABLE git_author OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(git_user_name AND git_user_email)
  set(default_maintainer "${git_user_name} <${git_user_email}>")
else()
  set(default_maintainer "${git_author}")
endif()
set(VSA_PACKAGE_MAINTAINER "${default_maintainer}" CACHE STRING
    "Maintainer field of the Debian package: Name <address>")
if(NOT VSA_PACKAGE_MAINTAINER)
  message(WARNING "No package maintainer known: give -DVSA_PACKAGE_MAINTAINER=\"Name <address>\" to build the Debian package")
endif()

# What Debian asks of every package's documentation: the copyright file and,
# for a package that is its own upstream, a changelog.
set(package_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/vsa-tools)
string(TIMESTAMP VSA_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${CMAKE_SOURCE_DIR}/docs/debian/copyright ${CMAKE_BINARY_DIR}/doc/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/docs/debian/changelog ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.gz
  COMMAND ${VSA_GZIP} -9 -n -k -f ${CMAKE_BINARY_DIR}/doc/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog
  VERBATIM)
add_custom_target(package_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/doc/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
        DESTINATION ${package_doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vsa-tools)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "voice stress analyser, test-tone generator, converter and track tool")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Console programs that measure the 8 to 12 Hz tremor band of 11025 Hz mono\n"
    "16-bit recordings. zolvex and zolvexsw analyse a batch of recordings frame\n"
    "by frame, write a copy of each with marker tones on the frames at or above\n"
    "a stress threshold, and keep a log of the results. zolvex computes in x87\n"
    "extended precision, zolvexsw in software six-byte reals. kalimbo writes\n"
    "test recordings of known frequencies. zolvexprep converts recordings of\n"
    "any common format, rate and channel count into the analysers' input.\n"
    "zolvextrack writes each recording's analysis frame by frame as a CSV table\n"
    "and an SVG plot.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VSA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(VSA_PYTHON_MODULE)
  # Besides the libraries shlibdeps finds: the interpreter and numpy.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${VSA_PYTHON_DEPENDS}")
  string(APPEND CPACK_PACKAGE_DESCRIPTION
      "\nThe Python module vsa gives the same analysis, tracks, marked copies and\n"
      "test files to Python programs.")
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
