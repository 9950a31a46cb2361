# The demo: the bundled sample export, under the current period's name, in
# build/demo/, summarised by the built tool.
add_custom_target(demo
  COMMAND ${CMAKE_COMMAND}
    -DRM_BINARY=$<TARGET_FILE:resume-mois>
    -DRM_GRAPHE=$<TARGET_FILE:resume-mois-graphe>
    -DRM_SAMPLE=${CMAKE_CURRENT_SOURCE_DIR}/testdata/exemple.txt
    -DRM_DEMO_DIR=${CMAKE_BINARY_DIR}/demo
    -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/RunDemo.cmake
  DEPENDS resume-mois resume-mois-graphe
  USES_TERMINAL
  VERBATIM)
