# The conversion's libraries, as PkgConfig::SNDFILE, PkgConfig::SOXR and
# PkgConfig::MPG123 (libsndfile's MPEG decoder, which the conversion reaches
# too).
# libsoxr designs its filters with the C library's maths functions, whose
# last bits differ between systems, and a resampled output with them: on
# every system it is built from Debian's source package with the kit's
# portable functions instead (scripts/mingw-sound-libs.sh, into the build tree
# on the first configure). The Windows build's libsndfile and codecs are
# built there too; the Linux build uses the system's. VSA_SOUND_LIBRARIES is
# false where the Windows ones could not be built: that build has no
# converter.
set(VSA_SOUND_LIBS_DIR ${CMAKE_BINARY_DIR}/sound-libs CACHE PATH
    "Where the sound libraries are built from Debian's sources and installed")
# Both are known to every directory: the converter's and the tests'.
set(VSA_SOUND_LIBRARIES TRUE CACHE INTERNAL "the conversion's libraries are there")
set(VSA_PORTABLE_RESAMPLER FALSE CACHE INTERNAL "libsoxr built with the kit's portable maths")

find_package(PkgConfig REQUIRED)
if(WIN32)
  set(sound_libs_built SNDFILE:sndfile MPG123:libmpg123)
else()
  set(sound_libs_built)
  set(sound_libs_option --linux)
  pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET GLOBAL sndfile)
  pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET GLOBAL libmpg123)
endif()

execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/mingw-sound-libs.sh ${sound_libs_option} ${VSA_SOUND_LIBS_DIR}
                RESULT_VARIABLE sound_libs_status)
if(NOT sound_libs_status EQUAL 0)
  if(WIN32)
    message(WARNING "The sound libraries could not be built (${VSA_SOUND_LIBS_DIR}/logs): "
                    "this Windows build has no converter and zolvextrack --convert refuses each file.")
    set(VSA_SOUND_LIBRARIES FALSE CACHE INTERNAL "the conversion's libraries are there")
  else()
    message(WARNING "libsoxr could not be built (${VSA_SOUND_LIBS_DIR}/logs): the system's resamples, "
                    "in the last bits not always as a Windows build does.")
    pkg_check_modules(SOXR REQUIRED IMPORTED_TARGET GLOBAL soxr)
  endif()
  return()
endif()

# Only the libraries built here, with what a static link of each needs.
set(saved_pkg_config_libdir "$ENV{PKG_CONFIG_LIBDIR}")
set(ENV{PKG_CONFIG_LIBDIR} ${VSA_SOUND_LIBS_DIR}/lib/pkgconfig)
foreach(library ${sound_libs_built})
  string(REPLACE ":" ";" name_and_module ${library})
  list(GET name_and_module 0 name)
  list(GET name_and_module 1 module)
  pkg_check_modules(${name}_BUILT REQUIRED QUIET ${module})
  add_library(PkgConfig::${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(PkgConfig::${name} INTERFACE ${${name}_BUILT_STATIC_INCLUDE_DIRS})
  target_compile_options(PkgConfig::${name} INTERFACE ${${name}_BUILT_STATIC_CFLAGS_OTHER})
  target_link_libraries(PkgConfig::${name} INTERFACE ${${name}_BUILT_STATIC_LDFLAGS})
endforeach()
set(ENV{PKG_CONFIG_LIBDIR} "${saved_pkg_config_libdir}")

# A static library of its own that links the kit, so that the kit's maths
# come after it on every link line.
add_library(PkgConfig::SOXR STATIC IMPORTED GLOBAL)
set_target_properties(PkgConfig::SOXR PROPERTIES
  IMPORTED_LOCATION ${VSA_SOUND_LIBS_DIR}/lib/libsoxr.a
  INTERFACE_INCLUDE_DIRECTORIES ${VSA_SOUND_LIBS_DIR}/include
  INTERFACE_LINK_LIBRARIES vsa_kit)
set(VSA_PORTABLE_RESAMPLER TRUE CACHE INTERNAL "libsoxr built with the kit's portable maths")
if(WIN32)
  # FLAC's and Opus's own builds harden with the stack protector and checked
  # copies, whose run time is a library of its own with MinGW.
  target_link_libraries(PkgConfig::SNDFILE INTERFACE ssp)
endif()
