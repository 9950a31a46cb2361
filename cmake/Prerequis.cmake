# What the tests need besides a compiler and CMake: GoogleTest, and libfaketime
# (cmake/Faketime.cmake: the library the runs of the built programs preload to
# set their date). A cross build compiles GoogleTest from the system's sources
# instead and runs its tests under an emulator, at a date set the same way.
#
# Without GoogleTest the tests are left out (RM_TESTS is OFF from here on) and
# the rest builds, the demo included; without libfaketime the tests are built
# and those that run a built program at a chosen date are skipped. With
# RM_TESTS_REQUIRED (set by the presets that run the tests) either lack stops
# the configuration instead, with one line naming the Debian packages to install.
option(RM_TESTS_REQUIRED "Stop the configuration if what the tests need is missing" OFF)

include(${CMAKE_CURRENT_LIST_DIR}/Faketime.cmake)

if(RM_TESTS)
  set(rm_manquants "")
  set(rm_sans_gtest OFF)
  if(CMAKE_CROSSCOMPILING)
    include(${CMAKE_CURRENT_LIST_DIR}/GTestSource.cmake)
    if(NOT EXISTS "${RM_GTEST_SOURCE_DIR}/CMakeLists.txt")
      list(APPEND rm_manquants googletest)
      set(rm_sans_gtest ON)
    endif()
  else()
    find_package(GTest QUIET)
    if(NOT GTest_FOUND)
      list(APPEND rm_manquants libgtest-dev)
      set(rm_sans_gtest ON)
    endif()
  endif()
  if(NOT RM_LIBFAKETIME OR NOT EXISTS "${RM_LIBFAKETIME}")
    list(APPEND rm_manquants libfaketime)
  endif()

  if(rm_manquants)
    list(JOIN rm_manquants " " rm_paquets)
    if(RM_TESTS_REQUIRED)
      message(FATAL_ERROR "Missing for the tests: apt-get install ${rm_paquets}")
    endif()
    if(rm_sans_gtest)
      message(STATUS "Tests left out (for them: apt-get install ${rm_paquets})")
      set(RM_TESTS OFF)
    else()
      message(NOTICE "libfaketime not found (Debian package libfaketime; or set RM_LIBFAKETIME to its "
        "libfaketime.so.1): the tests that run a built program at a chosen date will be skipped.")
    endif()
  endif()
endif()
