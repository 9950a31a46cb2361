# The fuzz targets, with RM_FUZZ (top CMakeLists.txt): the whole monthly run
# in memory, on the fake platform, the summary as the picture program
# reads and draws it, and the picture program's whole run with the folder's
# earlier months, built with libFuzzer and the sanitizers. Their tests, on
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

  # The picture program's whole run on the fake folder: the month's summary
  # and its earlier months, some refused, locked or another account's.
  add_executable(rm_fuzz_contexte fuzz/fuzz_contexte.cpp testsupport/fake.cpp $<TARGET_PROPERTY:rm_graphe,SOURCES>)
  target_link_libraries(rm_fuzz_contexte PRIVATE resume_core_fuzz)
  target_link_options(rm_fuzz_contexte PRIVATE -fsanitize=fuzzer ${rm_sanitiseurs})
endif()
