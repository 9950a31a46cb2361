# Tools beside the product: the export generator, and the micro-benchmarks of
# the record hot path (built when Google Benchmark is installed; not tests).
add_executable(gen-export tools/gen_export.cpp)

find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(rm_micro_bench bench/micro_bench.cpp)
  target_link_libraries(rm_micro_bench PRIVATE resume_core benchmark::benchmark)
endif()
