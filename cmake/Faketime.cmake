# libfaketime, looked for here only: the library that a test's run of a built
# program preloads, so that the run starts at a date the test picks. Sets
# RM_LIBFAKETIME (-DRM_LIBFAKETIME=/path/to/libfaketime.so.1 names another;
# RM_LIBFAKETIME-NOTFOUND without one) and writes the build's a-la-date:
# testsupport/a-la-date with that library written in, which the tests' CMake
# scripts, the emulator of the Windows tests and the scripts of tests/ and
# testdata/ run programs through. The C++ tests' launcher gets the library
# from tests/CMakeLists.txt.
#
# A library of the build machine, where the tests run (under Wine too): a
# cross build's rules for libraries do not apply to it.
set(rm_chemins_faketime PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/faketime
  /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/faketime /usr/lib/faketime /usr/local/lib/faketime
  NO_CMAKE_FIND_ROOT_PATH
  DOC "libfaketime.so.1, preloaded into the tests' runs of the built programs to start them at a chosen date")
find_file(RM_LIBFAKETIME NAMES libfaketime.so.1 ${rm_chemins_faketime})
configure_file(${PROJECT_SOURCE_DIR}/testsupport/a-la-date ${PROJECT_BINARY_DIR}/a-la-date @ONLY)
set(RM_A_LA_DATE ${PROJECT_BINARY_DIR}/a-la-date)
