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

# Four runs at once (the commands of one execute_process run side by side):
# every one ends 0 and the picture is whole.
file(COPY_FILE "${RM_DONNEES}/exemple.csv" "${RM_TRAVAIL}/demo.csv")
execute_process(COMMAND ${RM_EMULATEUR} "${RM_GRAPHE}" demo.csv
                COMMAND ${RM_EMULATEUR} "${RM_GRAPHE}" demo.csv
                COMMAND ${RM_EMULATEUR} "${RM_GRAPHE}" demo.csv
                COMMAND ${RM_EMULATEUR} "${RM_GRAPHE}" demo.csv
                WORKING_DIRECTORY "${RM_TRAVAIL}" RESULTS_VARIABLE statuts ERROR_VARIABLE erreur)
file(READ "${RM_TRAVAIL}/demo.svg" obtenu HEX)
file(GLOB provisoires "${RM_TRAVAIL}/.demo.svg.*.tmp")
if(NOT statuts STREQUAL "0;0;0;0" OR NOT obtenu STREQUAL attendu OR provisoires)
  message(FATAL_ERROR "runs at once: statuses ${statuts}, ${erreur}, temporary files ${provisoires}")
endif()

# A symbolic link at the picture's name (made on the host's side) is replaced
# as a name: what it points to is not written.
if(CMAKE_HOST_UNIX)
  file(WRITE "${RM_TRAVAIL}/victime" "the victim's bytes")
  file(REMOVE "${RM_TRAVAIL}/demo.svg")
  file(CREATE_LINK "${RM_TRAVAIL}/victime" "${RM_TRAVAIL}/demo.svg" SYMBOLIC)
  execute_process(COMMAND ${RM_EMULATEUR} "${RM_GRAPHE}" demo.csv WORKING_DIRECTORY "${RM_TRAVAIL}"
                  RESULT_VARIABLE statut ERROR_VARIABLE erreur)
  file(READ "${RM_TRAVAIL}/victime" victime)
  if(NOT statut EQUAL 0 OR IS_SYMLINK "${RM_TRAVAIL}/demo.svg" OR NOT victime STREQUAL "the victim's bytes")
    message(FATAL_ERROR "a link at the picture's name: status ${statut} ${erreur}, victim \"${victime}\"")
  endif()
endif()
