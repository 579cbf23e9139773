# The conversion's libraries for the Windows cross-build: libsndfile with its
# codecs and libsoxr, built statically from Debian's source packages into the
# build tree on the first configure (scripts/mingw-sound-libs.sh; minutes,
# once). On success PkgConfig::SNDFILE and PkgConfig::SOXR are what the Linux
# build's pkg-config targets are, and VSA_SOUND_LIBRARIES is true; a machine
# that cannot build them gets a build without a converter.
set(VSA_SOUND_LIBS_DIR ${CMAKE_BINARY_DIR}/sound-libs CACHE PATH
    "Where the Windows build's sound libraries are built and installed")
set(VSA_SOUND_LIBRARIES FALSE)

execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/mingw-sound-libs.sh ${VSA_SOUND_LIBS_DIR}
                RESULT_VARIABLE sound_libs_status)
if(NOT sound_libs_status EQUAL 0)
  message(WARNING "The sound libraries could not be built (${VSA_SOUND_LIBS_DIR}/logs): "
                  "this Windows build has no converter and zolvextrack --convert refuses each file.")
  return()
endif()

# Only the libraries built here, with what a static link of each needs.
find_package(PkgConfig REQUIRED)
set(ENV{PKG_CONFIG_LIBDIR} ${VSA_SOUND_LIBS_DIR}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
foreach(module sndfile soxr)
  string(TOUPPER ${module} name)
  pkg_check_modules(${name}_WINDOWS REQUIRED QUIET ${module})
  add_library(PkgConfig::${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(PkgConfig::${name} INTERFACE ${${name}_WINDOWS_STATIC_INCLUDE_DIRS})
  target_compile_options(PkgConfig::${name} INTERFACE ${${name}_WINDOWS_STATIC_CFLAGS_OTHER})
  target_link_libraries(PkgConfig::${name} INTERFACE ${${name}_WINDOWS_STATIC_LDFLAGS})
endforeach()
# FLAC's and Opus's own builds harden with the stack protector and checked
# copies, whose run time is a library of its own with MinGW.
target_link_libraries(PkgConfig::SNDFILE INTERFACE ssp)
set(VSA_SOUND_LIBRARIES TRUE)
