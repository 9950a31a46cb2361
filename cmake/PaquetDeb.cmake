# What CPack needs to make the .deb with its dependencies: `file` and
# dpkg-shlibdeps. Included at configure time by the package preset
# (RM_PACKAGE), and read by cpack before it makes any package.
if(CPACK_GENERATOR AND NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
find_program(RM_FILE file)
find_program(RM_DPKG_SHLIBDEPS dpkg-shlibdeps)
set(rm_paquets "")
if(NOT RM_FILE)
  list(APPEND rm_paquets file)
endif()
if(NOT RM_DPKG_SHLIBDEPS)
  list(APPEND rm_paquets dpkg-dev)
endif()
if(rm_paquets)
  list(JOIN rm_paquets " " rm_paquets)
  message(FATAL_ERROR "Missing for the .deb's dependencies: apt-get install ${rm_paquets}")
endif()
