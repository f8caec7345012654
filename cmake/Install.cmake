# Installation as a Linux user expects it, and the Debian package built from
# the same rules:
#   <prefix>/lib/tavrolin/      the three programs side by side (each finds the next in its own folder)
#   <prefix>/bin/tavrolin       a link to the update checker, the suite's first program
#   <prefix>/share/applications/tavrolin.desktop and the 32x32 icon in the hicolor theme
# The demo and the test programs are not installed.
include(GNUInstallDirs)

# Private programs go to lib/<package> as Debian keeps them, not to the
# multiarch library folder.
set(TAVROLIN_INSTALL_PROGRAM_DIR lib/tavrolin)

install(TARGETS update_checker start ultimate RUNTIME DESTINATION ${TAVROLIN_INSTALL_PROGRAM_DIR})

# The link is made in the build tree and installed as a link. It is
# relative, so that it holds in a staging folder and a package alike; the
# programs find their folder through /proc/self/exe, past the link.
set(TAVROLIN_LINK_DIR ${CMAKE_BINARY_DIR}/install-links)
get_target_property(TAVROLIN_CHECKER_NAME update_checker OUTPUT_NAME)
file(MAKE_DIRECTORY ${TAVROLIN_LINK_DIR})
file(CREATE_LINK "../${TAVROLIN_INSTALL_PROGRAM_DIR}/${TAVROLIN_CHECKER_NAME}" ${TAVROLIN_LINK_DIR}/tavrolin SYMBOLIC)
install(FILES ${TAVROLIN_LINK_DIR}/tavrolin DESTINATION ${CMAKE_INSTALL_BINDIR})

file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/tavrolin.desktop CONTENT [=[
[Desktop Entry]
Type=Application
Name=Tavrolin
Comment=Checks for updates, then helps you choose a poker site
Exec=tavrolin
Icon=tavrolin
Terminal=false
Categories=Game;CardGame;
]=])
install(FILES ${CMAKE_BINARY_DIR}/tavrolin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps
        RENAME tavrolin.png)

# The Debian package: `cpack` in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrolin)
set(CPACK_PACKAGE_VENDOR "Tavrolin Yarvo")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tavrolin start-up suite: update check, poker-site chooser, client check")
set(CPACK_PACKAGE_CONTACT "Tavrolin maintainers <maintainers@tavrolin.example>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The stand-ins for the windows' fonts (platform/font_stand_ins.cpp).
set(TAVROLIN_FONT_PACKAGES "fonts-liberation2, fonts-dejavu-extra")
find_program(TAVROLIN_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(TAVROLIN_DPKG_SHLIBDEPS)
  # The libraries' packages are added to these.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${TAVROLIN_FONT_PACKAGES}")
else()
  # Debian 12's packages of the libraries that the programs link.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4), libgumbo1, libcurl4, libxcb1, libstdc++6, libc6, ${TAVROLIN_FONT_PACKAGES}")
endif()
include(CPack)
