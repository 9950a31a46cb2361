# The demo: the bundled sample export (three days of January 2025), in
# build/demo/, summarised by the built tool for its month named on the command
# line, then drawn by the picture program. It needs neither the tests'
# GoogleTest nor libfaketime: the month is named, not taken from a clock.
add_custom_target(demo
  COMMAND ${CMAKE_COMMAND}
    -DRM_BINARY=$<TARGET_FILE:resume-mois>
    -DRM_GRAPHE=$<TARGET_FILE:resume-mois-graphe>
    -DRM_SAMPLE=${CMAKE_CURRENT_SOURCE_DIR}/testdata/exemple.txt
    -DRM_MOIS=2025-01
    -DRM_DEMO_DIR=${CMAKE_BINARY_DIR}/demo
    -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/RunDemo.cmake
  DEPENDS resume-mois resume-mois-graphe
  USES_TERMINAL
  VERBATIM)
