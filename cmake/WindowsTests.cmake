# Tests of the Windows build: GoogleTest built from Debian's sources with the
# cross compiler, every test program run under Wine in a private prefix of
# this build tree (scripts/wine-run.sh makes it on first use and starts the
# server first), so ctest on a fresh machine asks nothing and waits for
# nothing but the tests.
set(VSA_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources (Debian: googletest)")
if(NOT EXISTS ${VSA_GTEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${VSA_GTEST_SOURCE}: install googletest")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${VSA_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(library gtest gtest_main)
  if(NOT TARGET GTest::${library})
    add_library(GTest::${library} ALIAS ${library})
  endif()
endforeach()

set(VSA_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/wine-run.sh ${VSA_WINE_PREFIX})

# The Linux build whose outputs the Windows programs must equal.
set(VSA_LINUX_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH "Linux build tree to compare outputs with")

# The test programs are listed under Wine when ctest runs, not while they
# are built: a build needs no Wine.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
