# A cross build cannot link the system's GoogleTest, which is built for the
# build machine: it builds the system's GoogleTest sources with the cross
# compiler instead.
set(RM_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources, for a cross build")
if(NOT EXISTS "${RM_GTEST_SOURCE_DIR}/CMakeLists.txt")
  message(FATAL_ERROR "No GoogleTest sources in ${RM_GTEST_SOURCE_DIR} (Debian package googletest)")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory("${RM_GTEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
