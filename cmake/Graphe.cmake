# resume-mois-graphe: the picture of a month, drawn from its summary. A
# library of its own beside the product's (it reads the report period and the
# platform services from resume_core; nothing of the product includes it), a
# thin executable and its install rule beside resume-mois's (its tests are
# listed with all the others, in tests/CMakeLists.txt).
add_library(rm_graphe STATIC
  graphe/resume_lu.cpp
  graphe/dessin.cpp
  graphe/page.cpp
  graphe/textes.cpp
  graphe/chiffres.cpp
  graphe/echelle.cpp
  graphe/xml.cpp
  graphe/lecture.cpp
  graphe/graphe.cpp
  graphe/dates.cpp
  graphe/contexte.cpp
  graphe/contexte_lignes.cpp
  graphe/mois_anterieurs.cpp
  graphe/modele/site.cpp
  graphe/chiffres/annee.cpp
  graphe/dessin/rapport_texte.cpp
  graphe/dessin/annee_page.cpp
  graphe/dessin/index_page.cpp
)
target_link_libraries(rm_graphe PUBLIC resume_core)

add_executable(resume-mois-graphe graphe/main.cpp)
target_link_libraries(resume-mois-graphe PRIVATE rm_graphe)
rm_runtime_lie(resume-mois-graphe)

# Installed where resume-mois is (bin/ on Linux, the top of the Windows zip),
# so that the .deb and the zip both hold it.
install(TARGETS resume-mois-graphe RUNTIME DESTINATION ${rm_bindir})
