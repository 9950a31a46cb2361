# The demo: the bundled sample export, in build/demo/, summarised and drawn by
# the built tools on the sample's own date (its third day over), under the
# name of that date's report period (which rm-periode gives from the tool's
# own code), so that the picture's month is the one its file names.
add_executable(rm-periode tools/periode.cpp)
target_link_libraries(rm-periode PRIVATE resume_core)

add_custom_target(demo
  COMMAND ${CMAKE_COMMAND}
    -DRM_BINARY=$<TARGET_FILE:resume-mois>
    -DRM_PERIODE=$<TARGET_FILE:rm-periode>
    -DRM_GRAPHE=$<TARGET_FILE:resume-mois-graphe>
    -DRM_SAMPLE=${CMAKE_CURRENT_SOURCE_DIR}/testdata/exemple.txt
    "-DRM_DATE=2025-01-04 08:00:00"
    -DRM_A_LA_DATE=${PROJECT_BINARY_DIR}/a-la-date
    -DRM_DEMO_DIR=${CMAKE_BINARY_DIR}/demo
    -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/RunDemo.cmake
  DEPENDS resume-mois rm-periode resume-mois-graphe
  USES_TERMINAL
  VERBATIM)
