if(CMAKE_CROSSCOMPILING)
  include(cmake/GTestSource.cmake)
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

add_library(rm_test_support STATIC platform/fake.cpp testsupport/fixtures.cpp)
target_link_libraries(rm_test_support PUBLIC resume_core GTest::gtest)
target_compile_definitions(rm_test_support PUBLIC RM_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")

add_executable(rm_tests
  export/texte_test.cpp
  export/lecteur_test.cpp
  export/stations_test.cpp
  stats/stats_jour_test.cpp
  summary/format_test.cpp
  summary/enreg_jour_test.cpp
  summary/resume_test.cpp
  run/periode_test.cpp
  run/mois_test.cpp
)
target_link_libraries(rm_tests PRIVATE rm_test_support GTest::gtest_main)
gtest_discover_tests(rm_tests DISCOVERY_TIMEOUT 60)

# End-to-end runs of the built binary in temporary folders.
if(NOT WIN32)
  add_executable(rm_e2e_tests run/e2e_test.cpp)
  target_link_libraries(rm_e2e_tests PRIVATE rm_test_support GTest::gtest_main)
  target_compile_definitions(rm_e2e_tests PRIVATE
    RM_BINARY="$<TARGET_FILE:resume-mois>")
  add_dependencies(rm_e2e_tests resume-mois)
  gtest_discover_tests(rm_e2e_tests DISCOVERY_TIMEOUT 60)

  # What may stand in the summary's and the export's places: links and such.
  add_executable(rm_liens_tests run/liens_test.cpp)
  target_link_libraries(rm_liens_tests PRIVATE rm_controle rm_test_support GTest::gtest_main)
  target_compile_definitions(rm_liens_tests PRIVATE RM_BINARY="$<TARGET_FILE:resume-mois>")
  add_dependencies(rm_liens_tests resume-mois)
  gtest_discover_tests(rm_liens_tests DISCOVERY_TIMEOUT 60)
endif()

# The Windows build's own tests: its platform services, and runs of
# resume-mois.exe compared with the Linux build's.
if(WIN32)
  include(cmake/WindowsTests.cmake)
endif()
