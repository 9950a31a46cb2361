# Tests of the Windows build, run under Wine when cross-compiled.

# The platform services on Windows, and end-to-end runs of resume-mois.exe,
# which the tests find beside themselves.
add_executable(rm_windows_tests platform/windows_test.cpp platform/windows_e2e_test.cpp)
target_link_libraries(rm_windows_tests PRIVATE rm_test_support GTest::gtest_main)
add_dependencies(rm_windows_tests resume-mois)
gtest_discover_tests(rm_windows_tests DISCOVERY_TIMEOUT 120)

# Wine gives a working console only to a program started on a terminal: the
# console tests run again on one, where they must not skip.
if(CMAKE_CROSSCOMPILING)
  add_test(NAME console_windows_sur_terminal
    COMMAND "${CMAKE_CURRENT_SOURCE_DIR}/cmake/sur-terminal" ${CMAKE_CROSSCOMPILING_EMULATOR}
      "$<TARGET_FILE:rm_windows_tests>" "--gtest_filter=ConsoleWindows.*")
  set_tests_properties(console_windows_sur_terminal PROPERTIES ENVIRONMENT RM_CONSOLE_EXIGEE=1 TIMEOUT 120)
endif()

# The summaries of the Windows build, byte for byte against those of the Linux
# build, on every export in testdata/. Skipped when there is no Linux build.
if(CMAKE_CROSSCOMPILING)
  set(RM_LINUX_BINARY "${CMAKE_SOURCE_DIR}/build/resume-mois" CACHE FILEPATH
      "A Linux build of resume-mois, to compare the Windows build with")
  add_test(NAME resume_windows_egal_linux
    COMMAND ${CMAKE_COMMAND}
      "-DRM_WINDOWS=$<TARGET_FILE:resume-mois>"
      "-DRM_EMULATEUR=${CMAKE_CROSSCOMPILING_EMULATOR}"
      "-DRM_LINUX=${RM_LINUX_BINARY}"
      "-DRM_EXPORTS=${CMAKE_CURRENT_SOURCE_DIR}/testdata"
      "-DRM_TRAVAIL=${CMAKE_CURRENT_BINARY_DIR}/egal_linux"
      -P "${CMAKE_CURRENT_SOURCE_DIR}/cmake/CompareLinux.cmake")
  set_tests_properties(resume_windows_egal_linux PROPERTIES SKIP_REGULAR_EXPRESSION "No Linux build at")

  # What may stand in the summary's place, made on the Unix side.
  add_test(NAME resume_windows_liens
    COMMAND ${CMAKE_COMMAND}
      "-DRM_WINDOWS=$<TARGET_FILE:resume-mois>"
      "-DRM_EMULATEUR=${CMAKE_CROSSCOMPILING_EMULATOR}"
      "-DRM_EXPORT=${CMAKE_CURRENT_SOURCE_DIR}/testdata/exemple-844.txt"
      "-DRM_RESUME=${CMAKE_CURRENT_SOURCE_DIR}/testdata/exemple-844.csv"
      "-DRM_TRAVAIL=${CMAKE_CURRENT_BINARY_DIR}/liens"
      -P "${CMAKE_CURRENT_SOURCE_DIR}/cmake/LiensWine.cmake")
  set_tests_properties(resume_windows_liens PROPERTIES TIMEOUT 900)

  if(CMAKE_HOST_UNIX)
    add_test(NAME resume_windows_disque_plein
      COMMAND ${CMAKE_COMMAND}
        "-DRM_WINDOWS=$<TARGET_FILE:resume-mois>"
        "-DRM_EMULATEUR=${CMAKE_CROSSCOMPILING_EMULATOR}"
        "-DRM_EXPORT=${CMAKE_CURRENT_SOURCE_DIR}/testdata/exemple-844.txt"
        "-DRM_TRAVAIL=${CMAKE_CURRENT_BINARY_DIR}/disque_plein"
        -P "${CMAKE_CURRENT_SOURCE_DIR}/cmake/DisquePleinWine.cmake")
    set_tests_properties(resume_windows_disque_plein PROPERTIES
      SKIP_REGULAR_EXPRESSION "No small file system can be mounted here")
  endif()
endif()
