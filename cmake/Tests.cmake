# Every test of the project, in one list: unit tests, end-to-end runs of the
# built tool, reliability tests, script tests, and the Windows build's own.
# A run of the tool in a test always goes through the launcher of testsupport/
# (lanceur.hpp from C++, a-la-date from scripts), at a date the test picks.

# The clock shim those runs are started with.
if(NOT DEFINED RM_LIBFAKETIME)
  # A library of the build machine, where the tests run (under Wine too): a
  # cross build's rules for libraries do not apply to it.
  set(rm_chemins_faketime PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/faketime
    /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/faketime /usr/lib/faketime /usr/local/lib/faketime
    NO_CMAKE_FIND_ROOT_PATH
    DOC "libfaketime.so.1, preloaded into the runs of the tool that the tests start at a chosen date")
  if(CMAKE_CROSSCOMPILING)
    find_file(RM_LIBFAKETIME NAMES libfaketime.so.1 ${rm_chemins_faketime})
  else()
    find_library(RM_LIBFAKETIME NAMES libfaketime.so.1 ${rm_chemins_faketime})
  endif()
endif()
if(RM_LIBFAKETIME)
  set(rm_faketime "${RM_LIBFAKETIME}")
else()
  set(rm_faketime "")
  message(NOTICE "libfaketime not found (Debian package libfaketime; or set RM_LIBFAKETIME to its "
    "libfaketime.so.1): the tests that run resume-mois at a chosen date will be skipped.")
endif()
set(RM_A_LA_DATE "${CMAKE_CURRENT_SOURCE_DIR}/testsupport/a-la-date")

if(CMAKE_CROSSCOMPILING)
  include(cmake/GTestSource.cmake)
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# Whether the tool itself is built with sanitizers: the large-input tests then
# allow it more time and memory.
set(rm_instrumente OFF)
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
  set(rm_instrumente ON)
endif()

# Test support: exports from a few lines, temporary folders, the fake
# platform, the launcher of the tool (one file per system). The checks of a run's results
# stand apart, for the fuzz target, which has no GoogleTest.
add_library(rm_controle STATIC testsupport/controle.cpp)
target_link_libraries(rm_controle PUBLIC resume_core)
add_library(rm_test_support STATIC platform/fake.cpp testsupport/fixtures.cpp)
target_link_libraries(rm_test_support PUBLIC resume_core rm_controle GTest::gtest)
target_compile_definitions(rm_test_support PUBLIC RM_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
if(WIN32)
  target_sources(rm_test_support PRIVATE testsupport/lanceur_windows.cpp)
else()
  target_sources(rm_test_support PRIVATE testsupport/lanceur_posix.cpp)
  set_property(SOURCE testsupport/lanceur_posix.cpp APPEND PROPERTY COMPILE_DEFINITIONS RM_LIBFAKETIME="${rm_faketime}")
endif()

# ---- Unit tests, on every platform ----------------------------------------
add_executable(rm_tests
  export/texte_test.cpp
  export/lecteur_test.cpp
  export/enregistrement_test.cpp
  export/champs_test.cpp
  export/reel_simple_test.cpp
  export/lecture_simple_test.cpp
  stats/lit_stations_test.cpp
  stats/stats_jour_test.cpp
  summary/format_test.cpp
  summary/enreg_jour_test.cpp
  summary/resume_test.cpp
  run/periode_test.cpp
  run/mois_test.cpp
)
target_link_libraries(rm_tests PRIVATE rm_test_support GTest::gtest_main)
gtest_discover_tests(rm_tests DISCOVERY_TIMEOUT 60)

# A generated export summarised by the tool; a cross build runs both programs
# through its emulator.
add_test(NAME GenExport.SummarisesAGeneratedMonth
  COMMAND ${CMAKE_COMMAND}
    -DRM_BINARY=$<TARGET_FILE:resume-mois> -DRM_GEN=$<TARGET_FILE:gen-export>
    "-DRM_EMULATEUR=${CMAKE_CROSSCOMPILING_EMULATOR}" -DRM_A_LA_DATE=${RM_A_LA_DATE}
    -DRM_DOSSIER=${CMAKE_CURRENT_BINARY_DIR}/gen-export-test
    -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/TestGenExport.cmake)
set_tests_properties(GenExport.SummarisesAGeneratedMonth PROPERTIES
  ENVIRONMENT "RM_LIBFAKETIME=${rm_faketime}" SKIP_REGULAR_EXPRESSION "a-la-date: no libfaketime")

# ---- resume-mois-graphe: its reading, its drawing, the program itself ------
add_executable(rm_graphe_tests graphe/resume_lu_test.cpp graphe/dessin_test.cpp graphe/chiffres_test.cpp
  graphe/xml_test.cpp)
target_link_libraries(rm_graphe_tests PRIVATE rm_graphe rm_test_support GTest::gtest_main)
gtest_discover_tests(rm_graphe_tests DISCOVERY_TIMEOUT 120)

# The executable on every system the build makes it for (under Wine for
# Windows): the demo's picture byte for byte, an older picture replaced, and
# kept when the summary is not one.
add_test(NAME Graphe.ExecutableReplacesAndKeepsThePicture
  COMMAND ${CMAKE_COMMAND}
    "-DRM_GRAPHE=$<TARGET_FILE:resume-mois-graphe>"
    "-DRM_EMULATEUR=${CMAKE_CROSSCOMPILING_EMULATOR}"
    "-DRM_DONNEES=${CMAKE_CURRENT_SOURCE_DIR}/testdata/graphe"
    "-DRM_TRAVAIL=${CMAKE_CURRENT_BINARY_DIR}/graphe-exe-test"
    -P "${CMAKE_CURRENT_SOURCE_DIR}/cmake/TestGraphe.cmake")

if(NOT WIN32)
  # A test program that runs a built program, whose path it gets as the macro
  # named: rm_tests_lancant(TARGET PROGRAM MACRO SOURCES...).
  function(rm_tests_lancant cible programme macro)
    add_executable(${cible} ${ARGN})
    target_link_libraries(${cible} PRIVATE rm_test_support GTest::gtest_main)
    target_compile_definitions(${cible} PRIVATE ${macro}="$<TARGET_FILE:${programme}>")
    add_dependencies(${cible} ${programme})
    gtest_discover_tests(${cible} DISCOVERY_TIMEOUT 60)
  endfunction()

  # ---- End-to-end runs of the built binary in temporary folders -----------
  rm_tests_lancant(rm_e2e_tests resume-mois RM_BINARY run/e2e_test.cpp)

  # What may stand in the summary's and the export's places: links and such.
  rm_tests_lancant(rm_liens_tests resume-mois RM_BINARY run/liens_test.cpp)

  # Runs of the built resume-mois-graphe: the report period's summary, a
  # named one, its failures and its usage.
  rm_tests_lancant(rm_graphe_e2e_tests resume-mois-graphe RM_GRAPHE_BINARY graphe/graphe_e2e_test.cpp)

  # ---- Reliability: fault injection, properties, large inputs -------------
  rm_tests_lancant(rm_fiabilite_tests resume-mois RM_BINARY run/pannes_test.cpp run/proprietes_test.cpp)

  # Starts the tool from a small process, so that its peak memory is its own;
  # built without sanitizers, whatever the build.
  add_executable(rm_mesure testsupport/mesure_main.cpp)
  if(rm_instrumente)
    target_compile_options(rm_mesure PRIVATE -fno-sanitize=all)
    target_link_options(rm_mesure PRIVATE -fno-sanitize=all)
  endif()

  add_executable(rm_volumineux_tests run/volumineux_test.cpp)
  target_link_libraries(rm_volumineux_tests PRIVATE rm_test_support GTest::gtest_main)
  target_compile_definitions(rm_volumineux_tests PRIVATE RM_BINARY="$<TARGET_FILE:resume-mois>"
    RM_MESURE="$<TARGET_FILE:rm_mesure>" $<$<BOOL:${rm_instrumente}>:RM_BINAIRE_INSTRUMENTE>)
  add_dependencies(rm_volumineux_tests resume-mois rm_mesure)
  gtest_discover_tests(rm_volumineux_tests DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS volumineux TIMEOUT 900 RUN_SERIAL TRUE)
endif()

# The fuzz target (built by cmake/Fiabilite.cmake with RM_FUZZ) on its seed
# corpus and every past finding, each input run once.
if(RM_FUZZ)
  add_test(NAME fuzz.corpus
    COMMAND rm_fuzz_mois -runs=0 -rss_limit_mb=4096
      ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/regressions)
endif()

if(WIN32)
  # ---- The Windows build: its platform services, and runs of ------------
  # resume-mois.exe, which the tests find beside themselves. Under Wine the
  # whole test program runs at the tests' date, DateMiMars of
  # testsupport/lanceur.hpp (a-la-date around the emulator), and
  # resume-mois.exe, which it starts, with it.
  add_executable(rm_windows_tests platform/windows_test.cpp platform/windows_e2e_test.cpp)
  target_link_libraries(rm_windows_tests PRIVATE rm_test_support GTest::gtest_main)
  add_dependencies(rm_windows_tests resume-mois)
  set(rm_emulateur_date ${CMAKE_CROSSCOMPILING_EMULATOR})
  if(CMAKE_CROSSCOMPILING AND rm_faketime)
    set(rm_emulateur_date "${RM_A_LA_DATE};2026-03-15 12:00:00;${CMAKE_CROSSCOMPILING_EMULATOR}")
    set_property(TARGET rm_windows_tests PROPERTY CROSSCOMPILING_EMULATOR "${rm_emulateur_date}")
  endif()
  gtest_discover_tests(rm_windows_tests DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "RM_LIBFAKETIME=${rm_faketime}")

  if(CMAKE_CROSSCOMPILING)
    # Wine gives a working console only to a program started on a terminal:
    # the console tests run again on one, where they must not skip.
    add_test(NAME console_windows_sur_terminal
      COMMAND "${CMAKE_CURRENT_SOURCE_DIR}/cmake/sur-terminal" ${rm_emulateur_date}
        "$<TARGET_FILE:rm_windows_tests>" "--gtest_filter=ConsoleWindows.*")
    set_tests_properties(console_windows_sur_terminal PROPERTIES ENVIRONMENT RM_CONSOLE_EXIGEE=1 TIMEOUT 120)

    # The summaries of the Windows build, byte for byte against those of the
    # Linux build, on every export in testdata/. Skipped when there is no
    # Linux build.
    set(RM_LINUX_BINARY "${CMAKE_SOURCE_DIR}/build/resume-mois" CACHE FILEPATH
        "A Linux build of resume-mois, to compare the Windows build with")
    add_test(NAME resume_windows_egal_linux
      COMMAND ${CMAKE_COMMAND}
        "-DRM_WINDOWS=$<TARGET_FILE:resume-mois>"
        "-DRM_EMULATEUR=${CMAKE_CROSSCOMPILING_EMULATOR}"
        "-DRM_A_LA_DATE=${RM_A_LA_DATE}"
        "-DRM_LINUX=${RM_LINUX_BINARY}"
        "-DRM_EXPORTS=${CMAKE_CURRENT_SOURCE_DIR}/testdata"
        "-DRM_TRAVAIL=${CMAKE_CURRENT_BINARY_DIR}/egal_linux"
        -P "${CMAKE_CURRENT_SOURCE_DIR}/cmake/CompareLinux.cmake")
    set_tests_properties(resume_windows_egal_linux PROPERTIES ENVIRONMENT "RM_LIBFAKETIME=${rm_faketime}"
      SKIP_REGULAR_EXPRESSION "No Linux build at;a-la-date: no libfaketime")

    # What may stand in the summary's place, made on the Unix side.
    add_test(NAME resume_windows_liens
      COMMAND ${CMAKE_COMMAND}
        "-DRM_WINDOWS=$<TARGET_FILE:resume-mois>"
        "-DRM_EMULATEUR=${CMAKE_CROSSCOMPILING_EMULATOR}"
        "-DRM_A_LA_DATE=${RM_A_LA_DATE}"
        "-DRM_EXPORT=${CMAKE_CURRENT_SOURCE_DIR}/testdata/exemple-844.txt"
        "-DRM_RESUME=${CMAKE_CURRENT_SOURCE_DIR}/testdata/exemple-844.csv"
        "-DRM_TRAVAIL=${CMAKE_CURRENT_BINARY_DIR}/liens"
        -P "${CMAKE_CURRENT_SOURCE_DIR}/cmake/LiensWine.cmake")
    set_tests_properties(resume_windows_liens PROPERTIES TIMEOUT 900 ENVIRONMENT "RM_LIBFAKETIME=${rm_faketime}"
      SKIP_REGULAR_EXPRESSION "a-la-date: no libfaketime")

    if(CMAKE_HOST_UNIX)
      add_test(NAME resume_windows_disque_plein
        COMMAND ${CMAKE_COMMAND}
          "-DRM_WINDOWS=$<TARGET_FILE:resume-mois>"
          "-DRM_EMULATEUR=${CMAKE_CROSSCOMPILING_EMULATOR}"
          "-DRM_A_LA_DATE=${RM_A_LA_DATE}"
          "-DRM_EXPORT=${CMAKE_CURRENT_SOURCE_DIR}/testdata/exemple-844.txt"
          "-DRM_TRAVAIL=${CMAKE_CURRENT_BINARY_DIR}/disque_plein"
          -P "${CMAKE_CURRENT_SOURCE_DIR}/cmake/DisquePleinWine.cmake")
      set_tests_properties(resume_windows_disque_plein PROPERTIES ENVIRONMENT "RM_LIBFAKETIME=${rm_faketime}"
        SKIP_REGULAR_EXPRESSION "No small file system can be mounted here;a-la-date: no libfaketime")
    endif()
  endif()
endif()
