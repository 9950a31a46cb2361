# Runs resume-mois-graphe (through RM_EMULATEUR when set) in RM_TRAVAIL on
# copies of the summaries in RM_DONNEES.
file(REMOVE_RECURSE "${RM_TRAVAIL}")
file(MAKE_DIRECTORY "${RM_TRAVAIL}")
file(COPY_FILE "${RM_DONNEES}/exemple.csv" "${RM_TRAVAIL}/demo.csv")
file(WRITE "${RM_TRAVAIL}/demo.svg" "an older picture")
# Planted at the old fixed temporary name: left alone.
file(WRITE "${RM_TRAVAIL}/demo.svg.tmp" "planted")

execute_process(COMMAND ${RM_EMULATEUR} "${RM_GRAPHE}" demo.csv WORKING_DIRECTORY "${RM_TRAVAIL}"
                RESULT_VARIABLE statut OUTPUT_VARIABLE sortie ERROR_VARIABLE erreur)
if(NOT statut EQUAL 0)
  message(FATAL_ERROR "status ${statut} on a good summary: ${sortie}${erreur}")
endif()
file(READ "${RM_TRAVAIL}/demo.svg" obtenu HEX)
file(READ "${RM_DONNEES}/exemple.svg" attendu HEX)
if(NOT obtenu STREQUAL attendu)
  message(FATAL_ERROR "demo.svg differs from ${RM_DONNEES}/exemple.svg")
endif()
file(READ "${RM_TRAVAIL}/demo.csv" resume HEX)
file(READ "${RM_DONNEES}/exemple.csv" original HEX)
if(NOT resume STREQUAL original)
  message(FATAL_ERROR "the summary was changed")
endif()
file(GLOB provisoires "${RM_TRAVAIL}/.demo.svg.*.tmp")
file(READ "${RM_TRAVAIL}/demo.svg.tmp" plante)
if(provisoires OR NOT plante STREQUAL "planted")
  message(FATAL_ERROR "a temporary picture was left behind (${provisoires}), or the planted file changed")
endif()

# Not a summary: status 1, the line and cell named, the picture kept.
file(WRITE "${RM_TRAVAIL}/demo.csv" "Date;Temp;\r\n")
file(WRITE "${RM_TRAVAIL}/demo.svg" "an older picture")
execute_process(COMMAND ${RM_EMULATEUR} "${RM_GRAPHE}" demo.csv WORKING_DIRECTORY "${RM_TRAVAIL}"
                RESULT_VARIABLE statut ERROR_VARIABLE erreur)
if(NOT statut EQUAL 1 OR NOT erreur MATCHES "demo.csv, ligne 2 :")
  message(FATAL_ERROR "status ${statut}, message \"${erreur}\" on a file that is not a summary")
endif()
file(READ "${RM_TRAVAIL}/demo.svg" garde)
if(NOT garde STREQUAL "an older picture")
  message(FATAL_ERROR "the older picture was not kept")
endif()
