# Under Wine, run on 15 March 2026, what may stand in the summary's place,
# made on the Unix side.
# A symbolic link to a folder, to nowhere or to /dev/null, a hard link and a
# FIFO end the run with "Access denied" and exit status 217, and they and
# whatever they point to are left as they were; a plain old summary is
# replaced. An export that is a symbolic link to a file elsewhere is read.
#
# Not here: a symbolic link to a file. Wine shows it to Windows programs as the
# file it points to, with no reparse point and that file's count of names, so
# the Windows build cannot tell it from a plain file and writes through it. On
# Windows itself such a link is a reparse point and is refused.
#
# Nor a link at the export's name that another account made: Wine 8 shows a
# symbolic link, whoever owns it, as the file it points to (no reparse point,
# even opened with FILE_FLAG_OPEN_REPARSE_POINT), and its CreateSymbolicLink
# makes nothing, so the Windows build's rule on a reparse point's owner cannot
# be reached here. On Linux the links table of run/liens_test.cpp holds it.
set(date "2026-03-15 12:00:00")
set(periode 2026-03)
execute_process(COMMAND "${RM_A_LA_DATE}" "${date}" true RESULT_VARIABLE statut ERROR_VARIABLE erreur)
if(statut EQUAL 77)
  message("${erreur}")
  return()
endif()
set(resume "Resume-Mois_${periode}.csv")
set(export "WLL_${periode}.txt")
set(mois "${RM_TRAVAIL}/mois")
set(ailleurs "${RM_TRAVAIL}/ailleurs")

# Every path under the folder, links not followed: kind, names, change time to
# the nanosecond, size, a link's target, and the bytes' hashes.
function(etat dossier variable)
  execute_process(COMMAND find "${dossier}" -printf "%p %y %n %T@ %s %l\\n" OUTPUT_VARIABLE liste)
  execute_process(COMMAND find "${dossier}" -type f -exec sha256sum {} + OUTPUT_VARIABLE sommes)
  execute_process(COMMAND stat -c "%F %y" /dev/null OUTPUT_VARIABLE nul)
  set(${variable} "${liste}${sommes}${nul}" PARENT_SCOPE)
endfunction()

function(lance)
  execute_process(COMMAND "${RM_A_LA_DATE}" "${date}" ${RM_EMULATEUR} "${RM_WINDOWS}" WORKING_DIRECTORY "${mois}" INPUT_FILE /dev/null
                  RESULT_VARIABLE statut OUTPUT_VARIABLE sortie ERROR_VARIABLE erreur TIMEOUT 120)
  set(statut "${statut}" PARENT_SCOPE)
  set(sortie "${sortie}" PARENT_SCOPE)
  set(erreur "${erreur}" PARENT_SCOPE)
endfunction()

function(prepare)
  file(REMOVE_RECURSE "${RM_TRAVAIL}")
  file(MAKE_DIRECTORY "${mois}" "${ailleurs}/dossier")
  file(WRITE "${ailleurs}/cible.csv" "a file the run must not touch\n")
  file(WRITE "${ailleurs}/dossier/dedans.csv" "nor this one\n")
  file(COPY_FILE "${RM_EXPORT}" "${ailleurs}/export.txt")
endfunction()

set(echecs "")
file(SHA256 "${RM_RESUME}" attendu)

foreach(cas "link to a folder" "dangling link" "link to /dev/null" "hard link" "FIFO" "plain old summary")
  prepare()
  file(COPY_FILE "${ailleurs}/export.txt" "${mois}/${export}")
  if(cas STREQUAL "link to a folder")
    file(CREATE_LINK "${ailleurs}/dossier" "${mois}/${resume}" SYMBOLIC)
  elseif(cas STREQUAL "dangling link")
    file(CREATE_LINK "${ailleurs}/absent.csv" "${mois}/${resume}" SYMBOLIC)
  elseif(cas STREQUAL "link to /dev/null")
    file(CREATE_LINK /dev/null "${mois}/${resume}" SYMBOLIC)
  elseif(cas STREQUAL "hard link")
    file(CREATE_LINK "${ailleurs}/cible.csv" "${mois}/${resume}")
  elseif(cas STREQUAL "FIFO")
    execute_process(COMMAND mkfifo "${mois}/${resume}")
  else()
    file(WRITE "${mois}/${resume}" "an older, longer summary ......")
  endif()
  etat("${ailleurs}" avantAilleurs)
  etat("${RM_TRAVAIL}" avant)
  lance()
  etat("${ailleurs}" apresAilleurs)
  etat("${RM_TRAVAIL}" apres)
  set(obtenu "")
  if(cas STREQUAL "plain old summary")
    if(EXISTS "${mois}/${resume}")
      file(SHA256 "${mois}/${resume}" obtenu)
    endif()
    if(NOT statut EQUAL 0 OR NOT sortie STREQUAL "" OR NOT erreur STREQUAL "" OR NOT obtenu STREQUAL attendu
       OR NOT apresAilleurs STREQUAL avantAilleurs)
      string(APPEND echecs "${cas}: exit status ${statut}, standard output [${sortie}], standard error [${erreur}]\n")
    endif()
  elseif(NOT statut EQUAL 217 OR NOT sortie STREQUAL "" OR NOT erreur MATCHES "\nInputOutputError: Access denied\n"
         OR NOT erreur MATCHES "creating ${resume}\n" OR NOT apres STREQUAL avant)
    string(APPEND echecs "${cas}: exit status ${statut}, standard output [${sortie}], standard error [${erreur}]\n")
    if(NOT apres STREQUAL avant)
      string(APPEND echecs "  before:\n${avant}  after:\n${apres}")
    endif()
  endif()
endforeach()

# The export read through a symbolic link to a file elsewhere.
prepare()
file(CREATE_LINK "${ailleurs}/export.txt" "${mois}/${export}" SYMBOLIC)
etat("${ailleurs}" avant)
lance()
etat("${ailleurs}" apres)
set(obtenu "")
if(EXISTS "${mois}/${resume}")
  file(SHA256 "${mois}/${resume}" obtenu)
endif()
if(NOT statut EQUAL 0 OR NOT sortie STREQUAL "" OR NOT obtenu STREQUAL attendu OR NOT apres STREQUAL avant)
  string(APPEND echecs "export through a link: exit status ${statut}, standard output [${sortie}]\n")
endif()

file(REMOVE_RECURSE "${RM_TRAVAIL}")
if(NOT echecs STREQUAL "")
  message(FATAL_ERROR "${echecs}")
endif()
