# Tools beside the product: the export generator, and the micro-benchmarks of
# the record hot path (built when Google Benchmark is installed; not tests).
add_executable(gen-export tools/gen_export.cpp)

find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(rm_micro_bench bench/micro_bench.cpp)
  target_link_libraries(rm_micro_bench PRIVATE resume_core benchmark::benchmark)
endif()

# Tests of the hot path's fast forms against their plain ones, and a run of
# the tool on a generated export.
if(TARGET rm_tests)
  target_sources(rm_tests PRIVATE export/champs_test.cpp export/reel_simple_test.cpp export/lecture_simple_test.cpp)
  add_test(NAME GenExport.SummarisesAGeneratedMonth
    COMMAND ${CMAKE_COMMAND}
      -DRM_BINARY=$<TARGET_FILE:resume-mois> -DRM_GEN=$<TARGET_FILE:gen-export>
      "-DRM_EMULATEUR=${CMAKE_CROSSCOMPILING_EMULATOR}"
      -DRM_DOSSIER=${CMAKE_CURRENT_BINARY_DIR}/gen-export-test
      -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/TestGenExport.cmake)
endif()
