# A cross build cannot link the system's GoogleTest, which is built for the
# build machine: it builds the system's GoogleTest sources with the cross
# compiler instead. RM_GTEST_SOURCE_DIR names them; rm_gtest_des_sources()
# adds them to the build. cmake/Prerequis.cmake looks whether they are there,
# tests/CMakeLists.txt builds them.
include_guard(GLOBAL)

set(RM_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources, for a cross build")

function(rm_gtest_des_sources)
  if(NOT EXISTS "${RM_GTEST_SOURCE_DIR}/CMakeLists.txt")
    message(FATAL_ERROR "No GoogleTest sources in ${RM_GTEST_SOURCE_DIR} (Debian package googletest)")
  endif()
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory("${RM_GTEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
endfunction()
