# Reliability: the fault-injection and property tests, the large-input tests
# (label "volumineux"), and, with RM_FUZZ, the fuzz target.
option(RM_FUZZ "Build the fuzz target (clang only)" OFF)

# Whether the tool itself is built with sanitizers: the large-input tests then
# allow it more time and memory.
set(rm_instrumente OFF)
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
  set(rm_instrumente ON)
endif()

if(RM_TESTS AND NOT WIN32)
  add_library(rm_controle STATIC testsupport/controle.cpp testsupport/binaire.cpp)
  target_link_libraries(rm_controle PUBLIC resume_core)

  add_executable(rm_fiabilite_tests run/pannes_test.cpp run/proprietes_test.cpp)
  target_link_libraries(rm_fiabilite_tests PRIVATE rm_controle rm_test_support GTest::gtest_main)
  target_compile_definitions(rm_fiabilite_tests PRIVATE RM_BINARY="$<TARGET_FILE:resume-mois>")
  add_dependencies(rm_fiabilite_tests resume-mois)
  gtest_discover_tests(rm_fiabilite_tests DISCOVERY_TIMEOUT 60)

  # Starts the tool from a small process, so that its peak memory is its own;
  # built without sanitizers, whatever the build.
  add_executable(rm_mesure testsupport/mesure_main.cpp)
  if(rm_instrumente)
    target_compile_options(rm_mesure PRIVATE -fno-sanitize=all)
    target_link_options(rm_mesure PRIVATE -fno-sanitize=all)
  endif()

  add_executable(rm_volumineux_tests run/volumineux_test.cpp)
  target_link_libraries(rm_volumineux_tests PRIVATE rm_controle GTest::gtest_main)
  target_compile_definitions(rm_volumineux_tests PRIVATE RM_BINARY="$<TARGET_FILE:resume-mois>"
    RM_MESURE="$<TARGET_FILE:rm_mesure>" $<$<BOOL:${rm_instrumente}>:RM_BINAIRE_INSTRUMENTE>)
  add_dependencies(rm_volumineux_tests resume-mois rm_mesure)
  gtest_discover_tests(rm_volumineux_tests DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS volumineux TIMEOUT 900 RUN_SERIAL TRUE)
endif()

if(RM_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "RM_FUZZ needs clang (libFuzzer)")
  endif()
  set(rm_sanitiseurs -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  # The product once more, instrumented for the fuzzer's coverage.
  get_target_property(rm_sources_coeur resume_core SOURCES)
  add_library(resume_core_fuzz STATIC ${rm_sources_coeur})
  target_include_directories(resume_core_fuzz PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_options(resume_core_fuzz PUBLIC -fsanitize=fuzzer-no-link ${rm_sanitiseurs})

  add_executable(rm_fuzz_mois fuzz/fuzz_mois.cpp platform/fake.cpp testsupport/controle.cpp)
  target_link_libraries(rm_fuzz_mois PRIVATE resume_core_fuzz)
  target_link_options(rm_fuzz_mois PRIVATE -fsanitize=fuzzer ${rm_sanitiseurs})

  if(RM_TESTS)
    # The seed corpus and every past finding, each input run once.
    add_test(NAME fuzz.corpus
      COMMAND rm_fuzz_mois -runs=0 -rss_limit_mb=4096
        ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/regressions)
  endif()
endif()
