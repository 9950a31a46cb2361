# The fuzz target, with RM_FUZZ: the whole monthly run in memory, on the fake
# platform, built with libFuzzer and the sanitizers. Its test, on the corpus,
# is in tests/CMakeLists.txt with every other test.
option(RM_FUZZ "Build the fuzz target (clang only)" OFF)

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

  add_executable(rm_fuzz_mois fuzz/fuzz_mois.cpp testsupport/fake.cpp testsupport/controle.cpp)
  target_link_libraries(rm_fuzz_mois PRIVATE resume_core_fuzz)
  target_link_options(rm_fuzz_mois PRIVATE -fsanitize=fuzzer ${rm_sanitiseurs})
endif()
