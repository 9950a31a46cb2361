# The demo: the bundled sample export, under the name of today's report period
# (which rm-periode gives from the tool's own code), in build/demo/,
# summarised by the built tool.
add_executable(rm-periode tools/periode.cpp)
target_link_libraries(rm-periode PRIVATE resume_core)

add_custom_target(demo
  COMMAND ${CMAKE_COMMAND}
    -DRM_BINARY=$<TARGET_FILE:resume-mois>
    -DRM_PERIODE=$<TARGET_FILE:rm-periode>
    -DRM_GRAPHE=$<TARGET_FILE:resume-mois-graphe>
    -DRM_SAMPLE=${CMAKE_CURRENT_SOURCE_DIR}/testdata/exemple.txt
    -DRM_DEMO_DIR=${CMAKE_BINARY_DIR}/demo
    -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/RunDemo.cmake
  DEPENDS resume-mois rm-periode resume-mois-graphe
  USES_TERMINAL
  VERBATIM)
