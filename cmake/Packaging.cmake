# Installation and packages. On Linux the tool goes to bin/ and its
# documentation to share/doc/resume-mois/, and CPack makes a .deb. A Windows
# build (WIN32, e.g. the MinGW cross build) makes a .zip instead, with
# resume-mois.exe and the documentation side by side at its top.
include(GNUInstallDirs)

if(WIN32)
  set(rm_bindir .)
  set(rm_docdir .)
else()
  set(rm_bindir ${CMAKE_INSTALL_BINDIR})
  set(rm_docdir ${CMAKE_INSTALL_DOCDIR})
endif()

install(TARGETS resume-mois RUNTIME DESTINATION ${rm_bindir})
# docs/ keeps its place beside README.md so that the README's links work.
install(FILES README.md DESTINATION ${rm_docdir})
install(FILES docs/USER.md docs/summary.png DESTINATION ${rm_docdir}/docs)

set(CPACK_PACKAGE_NAME resume-mois)
set(CPACK_PACKAGE_VENDOR resume-mois)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Monthly summary table of a weather-station export")
set(CPACK_PACKAGE_DESCRIPTION
  "Reads this month's weather-station export WLL_YYYY-MM.txt in the current\n\
folder and writes the monthly summary Resume-Mois_YYYY-MM.csv beside it:\n\
one line per day with each station's minima, maxima and daily totals.")
set(CPACK_PACKAGE_CONTACT "resume-mois maintainers <resume-mois@localhost>")
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_SYSTEM_NAME win64)
  else()
    set(CPACK_SYSTEM_NAME win32)
  endif()
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # dpkg-shlibdeps (package dpkg-dev) works out the C and C++ runtime
  # versions the binary needs.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

include(CPack)
