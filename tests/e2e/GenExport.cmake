# A generated export of 30 days, two stations of each kind, LF line ends and
# absent sensors, placed as the export of March 2026: run on 15 March 2026,
# the tool must summarise it silently into 6 header rows and 30 day lines. A
# cross build runs both programs through RM_EMULATEUR.
set(date "2026-03-15 12:00:00")
set(periode 2026-03)
file(REMOVE_RECURSE "${RM_DOSSIER}")
file(MAKE_DIRECTORY "${RM_DOSSIER}")
execute_process(
  COMMAND ${RM_EMULATEUR} "${RM_GEN}" --mois 2024-04 --stations ISS:2,AGR:2,INT:2,BAR:2 --pas 10 --graine 3
          --absents 3 --manquants 20 --lf -o "${RM_DOSSIER}/WLL_${periode}.txt"
  RESULT_VARIABLE statut)
if(NOT statut EQUAL 0)
  message(FATAL_ERROR "gen-export ended with status ${statut}")
endif()
execute_process(COMMAND "${RM_A_LA_DATE}" "${date}" ${RM_EMULATEUR} "${RM_BINARY}"
                WORKING_DIRECTORY "${RM_DOSSIER}" INPUT_FILE /dev/null
                RESULT_VARIABLE statut OUTPUT_VARIABLE sortie ERROR_VARIABLE erreur)
if(statut EQUAL 77)
  message("${erreur}")
  return()
endif()
if(NOT statut EQUAL 0 OR NOT sortie STREQUAL "" OR NOT erreur STREQUAL "")
  message(FATAL_ERROR "resume-mois ended with status ${statut}:\n${sortie}${erreur}")
endif()
file(READ "${RM_DOSSIER}/Resume-Mois_${periode}.csv" resume)
# The table's ";" rule out list commands on it: count the line ends instead.
string(LENGTH "${resume}" avec)
string(REPLACE "\n" "" sans "${resume}")
string(LENGTH "${sans}" sans)
math(EXPR n "${avec} - ${sans}")
if(NOT n EQUAL 36)
  message(FATAL_ERROR "the summary has ${n} lines, not 36")
endif()
