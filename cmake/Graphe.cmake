# resume-mois-graphe: the picture of a month, drawn from its summary. A
# library of its own beside the product's (it reads the report period and the
# platform services from resume_core; nothing of the product includes it), a
# thin executable, its install rule beside resume-mois's, and its tests.
add_library(rm_graphe STATIC
  graphe/resume_lu.cpp
  graphe/dessin.cpp
  graphe/xml.cpp
  graphe/graphe.cpp
)
target_link_libraries(rm_graphe PUBLIC resume_core)

add_executable(resume-mois-graphe graphe/main.cpp)
target_link_libraries(resume-mois-graphe PRIVATE rm_graphe)

# Installed where resume-mois is (bin/ on Linux, the top of the Windows zip),
# so that the .deb and the zip both hold it.
include(GNUInstallDirs)
if(NOT DEFINED rm_bindir)
  if(WIN32)
    set(rm_bindir .)
  else()
    set(rm_bindir ${CMAKE_INSTALL_BINDIR})
  endif()
endif()
install(TARGETS resume-mois-graphe RUNTIME DESTINATION ${rm_bindir})

if(RM_TESTS)
  add_executable(rm_graphe_tests graphe/resume_lu_test.cpp graphe/dessin_test.cpp graphe/xml_test.cpp)
  target_link_libraries(rm_graphe_tests PRIVATE rm_graphe rm_test_support GTest::gtest_main)
  gtest_discover_tests(rm_graphe_tests DISCOVERY_TIMEOUT 120)

  # Runs of the built program in temporary folders, at dates set by faketime.
  if(NOT WIN32)
    add_executable(rm_graphe_e2e_tests graphe/graphe_e2e_test.cpp)
    target_link_libraries(rm_graphe_e2e_tests PRIVATE rm_test_support GTest::gtest_main)
    target_compile_definitions(rm_graphe_e2e_tests PRIVATE
      RM_GRAPHE_BINARY="$<TARGET_FILE:resume-mois-graphe>")
    add_dependencies(rm_graphe_e2e_tests resume-mois-graphe)
    gtest_discover_tests(rm_graphe_e2e_tests DISCOVERY_TIMEOUT 60)
  endif()

  # The executable itself on every system the build makes it for (under Wine
  # for Windows): the demo's picture byte for byte, an older picture replaced,
  # and kept when the summary is not one.
  add_test(NAME Graphe.ExecutableReplacesAndKeepsThePicture
    COMMAND ${CMAKE_COMMAND}
      "-DRM_GRAPHE=$<TARGET_FILE:resume-mois-graphe>"
      "-DRM_EMULATEUR=${CMAKE_CROSSCOMPILING_EMULATOR}"
      "-DRM_DONNEES=${CMAKE_CURRENT_SOURCE_DIR}/testdata/graphe"
      "-DRM_TRAVAIL=${CMAKE_CURRENT_BINARY_DIR}/graphe-exe-test"
      -P "${CMAKE_CURRENT_SOURCE_DIR}/cmake/TestGraphe.cmake")
endif()
