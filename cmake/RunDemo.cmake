# Places the sample under the name of the report period of RM_DATE and runs
# the tool on it at that date (through RM_A_LA_DATE).
execute_process(COMMAND "${RM_A_LA_DATE}" "${RM_DATE}" "${RM_PERIODE}" OUTPUT_VARIABLE periode RESULT_VARIABLE statut
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT statut EQUAL 0 OR NOT periode MATCHES "^[0-9]+-[0-9][0-9]$")
  message(FATAL_ERROR "rm-periode gave no period (status ${statut}): ${periode}")
endif()
file(REMOVE_RECURSE "${RM_DEMO_DIR}")
file(MAKE_DIRECTORY "${RM_DEMO_DIR}")
file(COPY_FILE "${RM_SAMPLE}" "${RM_DEMO_DIR}/WLL_${periode}.txt")
execute_process(COMMAND "${RM_A_LA_DATE}" "${RM_DATE}" "${RM_BINARY}" WORKING_DIRECTORY "${RM_DEMO_DIR}"
                INPUT_FILE /dev/null RESULT_VARIABLE statut)
if(NOT statut EQUAL 0)
  message(FATAL_ERROR "resume-mois ended with status ${statut}")
endif()
file(READ "${RM_DEMO_DIR}/Resume-Mois_${periode}.csv" resume)
message("${RM_DEMO_DIR}/Resume-Mois_${periode}.csv:\n${resume}")
# Then draws the month's picture beside it: the month in progress.
execute_process(COMMAND "${RM_A_LA_DATE}" "${RM_DATE}" "${RM_GRAPHE}" "Resume-Mois_${periode}.csv" WORKING_DIRECTORY "${RM_DEMO_DIR}"
                RESULT_VARIABLE statut)
if(NOT statut EQUAL 0)
  message(FATAL_ERROR "resume-mois-graphe ended with status ${statut}")
endif()
message("The month's picture: ${RM_DEMO_DIR}/Resume-Mois_${periode}.svg")
