# Runs the Windows build (through its emulator) and the Linux build on each
# export of RM_EXPORTS, placed under the current period's name in a folder of
# its own, and requires the same exit status, the same console output and the
# same summary bytes from both, and the bytes of NAME.csv when the export
# NAME.txt has one beside it. Without a Linux build it says so and stops,
# which the test reports as skipped.
if(NOT EXISTS "${RM_LINUX}")
  message("No Linux build at ${RM_LINUX}: nothing to compare with")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/PeriodeCourante.cmake")
set(export "WLL_${periode}.txt")
set(resume "Resume-Mois_${periode}.csv")

# Runs one build in dossier; sets <prefixe>_statut, _sortie, _erreur, _resume.
function(execute prefixe dossier)
  file(REMOVE_RECURSE "${dossier}")
  file(MAKE_DIRECTORY "${dossier}")
  file(COPY_FILE "${source}" "${dossier}/${export}")
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${dossier}" INPUT_FILE /dev/null
                  RESULT_VARIABLE statut OUTPUT_VARIABLE sortie ERROR_VARIABLE erreur)
  set(${prefixe}_statut "${statut}" PARENT_SCOPE)
  set(${prefixe}_sortie "${sortie}" PARENT_SCOPE)
  set(${prefixe}_erreur "${erreur}" PARENT_SCOPE)
  if(EXISTS "${dossier}/${resume}")
    file(SHA256 "${dossier}/${resume}" empreinte)
    file(SIZE "${dossier}/${resume}" taille)
    set(${prefixe}_resume "${taille} bytes, SHA-256 ${empreinte}" PARENT_SCOPE)
  else()
    set(${prefixe}_resume "none" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB sources LIST_DIRECTORIES false "${RM_EXPORTS}/*.txt")
if(NOT sources)
  message(FATAL_ERROR "No export in ${RM_EXPORTS}")
endif()
set(ecarts 0)
foreach(source IN LISTS sources)
  get_filename_component(nom "${source}" NAME_WE)
  execute(linux "${RM_TRAVAIL}/${nom}/linux" "${RM_LINUX}")
  execute(windows "${RM_TRAVAIL}/${nom}/windows" ${RM_EMULATEUR} "${RM_WINDOWS}")
  foreach(partie statut sortie erreur resume)
    if(NOT "${linux_${partie}}" STREQUAL "${windows_${partie}}")
      message("${nom}: ${partie} differs\n  Linux:   ${linux_${partie}}\n  Windows: ${windows_${partie}}")
      math(EXPR ecarts "${ecarts} + 1")
    endif()
  endforeach()
  # A summary kept beside the export is what both must write.
  if(EXISTS "${RM_EXPORTS}/${nom}.csv")
    file(SHA256 "${RM_EXPORTS}/${nom}.csv" empreinte)
    file(SIZE "${RM_EXPORTS}/${nom}.csv" taille)
    if(NOT "${windows_resume}" STREQUAL "${taille} bytes, SHA-256 ${empreinte}")
      message("${nom}: the Windows summary differs from ${nom}.csv")
      math(EXPR ecarts "${ecarts} + 1")
    endif()
  endif()
  message("${nom}: exit status ${linux_statut}, summary ${linux_resume}")
endforeach()
if(ecarts GREATER 0)
  message(FATAL_ERROR "${ecarts} difference(s), listed above")
endif()
