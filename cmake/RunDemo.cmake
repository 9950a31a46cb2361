# Places the sample as the export of RM_MOIS in a fresh RM_DEMO_DIR, runs the
# tool there for that month, prints the summary it wrote, then draws the
# month's picture and page beside it.
file(REMOVE_RECURSE "${RM_DEMO_DIR}")
file(MAKE_DIRECTORY "${RM_DEMO_DIR}")
file(COPY_FILE "${RM_SAMPLE}" "${RM_DEMO_DIR}/WLL_${RM_MOIS}.txt")
execute_process(COMMAND "${RM_BINARY}" "${RM_MOIS}" WORKING_DIRECTORY "${RM_DEMO_DIR}"
                INPUT_FILE /dev/null RESULT_VARIABLE statut)
if(NOT statut EQUAL 0)
  message(FATAL_ERROR "resume-mois ${RM_MOIS} ended with status ${statut}")
endif()
file(READ "${RM_DEMO_DIR}/Resume-Mois_${RM_MOIS}.csv" resume)
message("${RM_DEMO_DIR}/Resume-Mois_${RM_MOIS}.csv:\n${resume}")
execute_process(COMMAND "${RM_GRAPHE}" "Resume-Mois_${RM_MOIS}.csv" WORKING_DIRECTORY "${RM_DEMO_DIR}"
                RESULT_VARIABLE statut)
if(NOT statut EQUAL 0)
  message(FATAL_ERROR "resume-mois-graphe ended with status ${statut}")
endif()
message("The month's picture: ${RM_DEMO_DIR}/Resume-Mois_${RM_MOIS}.svg")
message("The month's page: ${RM_DEMO_DIR}/Resume-Mois_${RM_MOIS}.html")
