# Under Wine, a summary on a full file system: run on 15 March 2026, the run
# must stop with "Disk Full" and exit status 217. The file system is a small
# tmpfs of the test's own, filled once the export is in it; where none can be
# mounted (not root, or no right to mount), the test is skipped.
set(date "2026-03-15 12:00:00")
set(periode 2026-03)
file(REMOVE_RECURSE "${RM_TRAVAIL}")
file(MAKE_DIRECTORY "${RM_TRAVAIL}")
execute_process(COMMAND mount -t tmpfs -o size=64k tmpfs "${RM_TRAVAIL}" RESULT_VARIABLE monte
                OUTPUT_QUIET ERROR_QUIET)
if(NOT monte EQUAL 0)
  message("No small file system can be mounted here")
  return()
endif()
file(COPY_FILE "${RM_EXPORT}" "${RM_TRAVAIL}/WLL_${periode}.txt")
execute_process(COMMAND dd if=/dev/zero "of=${RM_TRAVAIL}/remplissage" bs=4096 OUTPUT_QUIET ERROR_QUIET)
execute_process(COMMAND "${RM_A_LA_DATE}" "${date}" ${RM_EMULATEUR} "${RM_WINDOWS}" WORKING_DIRECTORY "${RM_TRAVAIL}"
                TIMEOUT 120 INPUT_FILE /dev/null RESULT_VARIABLE statut OUTPUT_VARIABLE sortie ERROR_VARIABLE erreur)
execute_process(COMMAND umount "${RM_TRAVAIL}")
if(statut EQUAL 77)
  message("${erreur}")
  return()
endif()
if(NOT statut EQUAL 217 OR NOT sortie STREQUAL "" OR NOT erreur MATCHES "\nInputOutputError: Disk Full\n")
  message(FATAL_ERROR "exit status ${statut}\nstandard output: ${sortie}\nstandard error: ${erreur}")
endif()
