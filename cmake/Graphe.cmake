# resume-mois-graphe: the picture of a month, drawn from its summary. A
# library of its own beside the product's (it reads the report period and the
# platform services from resume_core; nothing of the product includes it), a
# thin executable and its install rule beside resume-mois's (its tests are
# listed with all the others, in tests/CMakeLists.txt).
add_library(rm_graphe STATIC
  graphe/textes.cpp
  graphe/modele/lecture.cpp
  graphe/modele/dates.cpp
  graphe/modele/resume_lu.cpp
  graphe/modele/mois_anterieurs.cpp
  graphe/chiffres/chiffres.cpp
  graphe/chiffres/qualite.cpp
  graphe/chiffres/contexte.cpp
  graphe/chiffres/contexte_lignes.cpp
  graphe/dessin/xml.cpp
  graphe/dessin/echelle.cpp
  graphe/dessin/toile.cpp
  graphe/dessin/panneau.cpp
  graphe/dessin/image.cpp
  graphe/dessin/page.cpp
  graphe/graphe.cpp
  graphe/chiffres/site.cpp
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
