# The fuzz targets, with RM_FUZZ (top CMakeLists.txt): the whole monthly run
# in memory, on the fake platform, and the summary as the picture program
# reads and draws it, built with libFuzzer and the sanitizers. Their tests, on
# the corpus, are in tests/CMakeLists.txt with every other test. The sources
# are those of the product's and the picture's libraries, whenever those are
# defined.
if(RM_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "RM_FUZZ needs clang (libFuzzer)")
  endif()
  # The product once more, instrumented for the fuzzer's coverage.
  add_library(resume_core_fuzz STATIC $<TARGET_PROPERTY:resume_core,SOURCES>)
  target_include_directories(resume_core_fuzz PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(resume_core_fuzz PUBLIC -fsanitize=fuzzer-no-link ${rm_sanitiseurs})

  add_executable(rm_fuzz_mois fuzz/fuzz_mois.cpp testsupport/fake.cpp testsupport/controle.cpp)
  target_link_libraries(rm_fuzz_mois PRIVATE resume_core_fuzz)
  target_link_options(rm_fuzz_mois PRIVATE -fsanitize=fuzzer ${rm_sanitiseurs})

  add_executable(rm_fuzz_resume fuzz/fuzz_resume.cpp $<TARGET_PROPERTY:rm_graphe,SOURCES>)
  target_link_libraries(rm_fuzz_resume PRIVATE resume_core_fuzz)
  target_link_options(rm_fuzz_resume PRIVATE -fsanitize=fuzzer ${rm_sanitiseurs})
endif()
