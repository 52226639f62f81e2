# The Debian package: `cpack -G DEB` in the build folder gives
# gemora_<version>_<arch>.deb, which installs everything `cmake --install`
# does under /usr. Its dependencies on shared libraries are computed by
# dpkg-shlibdeps (dpkg-dev); the others are named here.
set(CPACK_PACKAGE_NAME gemora)
set(CPACK_PACKAGE_VENDOR "Gemora")
set(CPACK_PACKAGE_CONTACT "Gemora <gemora@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "board game of gems: five in a line or five captures")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}
 Gemora is a board game with a Spanish user interface. Two sides take turns
 placing gems on a 31 x 31 grid; two enemy gems enclosed on a line are
 captured, and a line of five gems or the fifth capture wins. Play against
 another person at the same screen or against the computer, whose opponent
 profile can be edited, saved and loaded.
 .
 The package also holds gemora-engine, the game engine behind a text
 protocol.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's Spanish texts (file dialogs, standard buttons), loaded at start-up.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
# The sounds play through the desktop's sound server.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse")
include(CPack)
