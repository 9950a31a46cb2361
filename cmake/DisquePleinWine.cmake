# Under Wine, a summary that is a link to /dev/full is a file whose writes
# find the disk full: run on 15 March 2026, the run must stop with "Disk Full"
# and exit status 217.
set(date "2026-03-15 12:00:00")
set(periode 2026-03)
file(REMOVE_RECURSE "${RM_TRAVAIL}")
file(MAKE_DIRECTORY "${RM_TRAVAIL}")
file(COPY_FILE "${RM_EXPORT}" "${RM_TRAVAIL}/WLL_${periode}.txt")
file(CREATE_LINK /dev/full "${RM_TRAVAIL}/Resume-Mois_${periode}.csv" SYMBOLIC)
execute_process(COMMAND "${RM_A_LA_DATE}" "${date}" ${RM_EMULATEUR} "${RM_WINDOWS}" WORKING_DIRECTORY "${RM_TRAVAIL}"
                INPUT_FILE /dev/null RESULT_VARIABLE statut OUTPUT_VARIABLE sortie ERROR_VARIABLE erreur)
if(statut EQUAL 77)
  message("${erreur}")
  return()
endif()
if(NOT statut EQUAL 217 OR NOT sortie STREQUAL "" OR NOT erreur MATCHES "\nInputOutputError: Disk Full\n")
  message(FATAL_ERROR "exit status ${statut}\nstandard output: ${sortie}\nstandard error: ${erreur}")
endif()
