# Installation and packages. On Linux the tool goes to bin/, its manual page
# to share/man/man1/, its systemd service and timer to lib/systemd/system/ and
# its documentation to share/doc/resume-mois/ with the Debian copyright file
# and changelog, and CPack makes a .deb. A Windows build
# (WIN32, e.g. the MinGW cross build) makes a .zip instead, with
# resume-mois.exe, the licence and the documentation side by side at its top,
# under no folder: unzipped into C:\resume-mois it gives
# C:\resume-mois\resume-mois.exe.
option(RM_PACKAGE "Stop the configuration if what the .deb needs is missing (set by the package preset)" OFF)
set(RM_MAINTAINER "resume-mois maintainers <maintainers@resume-mois.invalid>" CACHE STRING
  "The package's maintainer, \"Name <address>\"; the default address is a placeholder")

install(TARGETS resume-mois RUNTIME DESTINATION ${rm_bindir})
# docs/ keeps its place beside README.md so that the README's links work.
install(FILES README.md DESTINATION ${rm_docdir})
install(FILES docs/USER.md docs/summary.png docs/summary-fr.png docs/graphe-demo.png docs/page-demo.png DESTINATION ${rm_docdir}/docs)

if(WIN32)
  install(FILES LICENSE DESTINATION ${rm_docdir})
else()
  # The licence as a machine-readable Debian copyright file: the copyright line
  # of LICENSE, then its text, each line indented, an empty line as " .".
  file(STRINGS LICENSE rm_lignes)
  set(rm_copyright "")
  set(rm_licence "")
  set(rm_vide "")
  foreach(ligne IN LISTS rm_lignes)
    if(ligne MATCHES "^Copyright \\(c\\) (.*)$")
      set(rm_copyright "${CMAKE_MATCH_1}")
    elseif(rm_copyright STREQUAL "")
      # The title before the copyright line.
    elseif(ligne STREQUAL "")
      if(NOT rm_licence STREQUAL "")
        set(rm_vide "${rm_vide} .\n")
      endif()
    else()
      string(APPEND rm_licence "${rm_vide} ${ligne}\n")
      set(rm_vide "")
    endif()
  endforeach()
  string(REGEX REPLACE "\n$" "" rm_licence "${rm_licence}")
  if(rm_copyright STREQUAL "" OR rm_licence STREQUAL "")
    message(FATAL_ERROR "LICENSE: no \"Copyright (c) ...\" line followed by the licence text")
  endif()
  configure_file(packaging/debian/copyright.in ${CMAKE_CURRENT_BINARY_DIR}/debian/copyright @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS LICENSE)

  # The changelog's latest entry must be this version.
  file(STRINGS packaging/debian/changelog rm_entree LIMIT_COUNT 1)
  if(NOT rm_entree MATCHES "^resume-mois \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/debian/changelog: the latest entry is not version ${PROJECT_VERSION}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS packaging/debian/changelog)

  # The changelog and the manual page compressed as Debian wants them: gzip -9,
  # without the file's name and time.
  add_custom_command(OUTPUT debian/changelog.gz
    COMMAND gzip -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/changelog > debian/changelog.gz
    DEPENDS packaging/debian/changelog
    VERBATIM)
  set(rm_pages_man "")
  foreach(page resume-mois resume-mois-graphe)
    add_custom_command(OUTPUT debian/${page}.1.gz
      COMMAND gzip -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/docs/${page}.1 > debian/${page}.1.gz
      DEPENDS docs/${page}.1
      VERBATIM)
    list(APPEND rm_pages_man ${CMAKE_CURRENT_BINARY_DIR}/debian/${page}.1.gz)
  endforeach()
  add_custom_target(rm_doc_debian ALL DEPENDS debian/changelog.gz ${rm_pages_man})

  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/debian/copyright ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.gz
          DESTINATION ${rm_docdir})
  install(FILES ${rm_pages_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

  # The daily run as a systemd service and timer, one instance per account
  # (resume-mois@meteo.timer), enabled by the user, never by the package, and
  # the unit the service starts when a night fails.
  install(FILES packaging/systemd/resume-mois@.service packaging/systemd/resume-mois@.timer
                packaging/systemd/resume-mois-echec@.service
          DESTINATION lib/systemd/system)
endif()

set(CPACK_PACKAGE_NAME resume-mois)
set(CPACK_PACKAGE_VENDOR resume-mois)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "monthly summary table of a weather-station export")
set(CPACK_PACKAGE_DESCRIPTION
  "Reads this month's weather-station export WLL_YYYY-MM.txt in the current\n\
folder and writes the monthly summary Resume-Mois_YYYY-MM.csv beside it:\n\
one line per day with each station's minima, maxima and daily totals.\n\
resume-mois-graphe draws a month's summary as a page, Resume-Mois_YYYY-MM.html,\n\
to read in a web browser on a desktop or a phone or to print, and as a\n\
picture, Resume-Mois_YYYY-MM.svg, to embed or send.")
set(CPACK_PACKAGE_CONTACT "${RM_MAINTAINER}")
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_SYSTEM_NAME win64)
  else()
    set(CPACK_SYSTEM_NAME win32)
  endif()
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${RM_MAINTAINER}")
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # dpkg-shlibdeps (package dpkg-dev) works out the C and C++ runtime
  # versions the binary needs, and CPack runs it only where the `file`
  # program (package file) is installed. Without either, CPack would make a
  # package without dependencies: the package preset stops here instead, and
  # so does cpack in any other build (cmake/PaquetDeb.cmake).
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/cmake/PaquetDeb.cmake)
  if(RM_PACKAGE)
    include(cmake/PaquetDeb.cmake)
  endif()
endif()

include(CPack)
