# Tools beside the product: the export generator, the report period of today
# (rm-periode, from the tool's own code, for bench/run), and the
# micro-benchmarks of the record hot path (built when Google Benchmark is
# installed; not tests). The generator writes the stations' fields that the
# product's catalogue reads.
add_executable(gen-export tools/gen_export.cpp)
target_link_libraries(gen-export PRIVATE resume_core)
add_executable(rm-periode tools/periode.cpp)
target_link_libraries(rm-periode PRIVATE resume_core)

find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(rm_micro_bench bench/micro_bench.cpp)
  target_link_libraries(rm_micro_bench PRIVATE resume_core benchmark::benchmark)
endif()
