# SPDX-FileCopyrightText: 2026 The Alvora developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A Debian package of what `cmake --install` puts in place (scripts/package).
# Its dependencies come from dpkg-shlibdeps' scan of the installed program,
# so they follow the libraries it really links.
set(CPACK_PACKAGE_NAME alvora)
set(CPACK_PACKAGE_VENDOR "Varno")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_PACKAGE_LICENSE GPL-3.0-or-later)
set(CPACK_PACKAGE_CONTACT "Alvora developers <alvora@alvora-service.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "spread a donation budget over charitable organizations")
set(CPACK_PACKAGE_DESCRIPTION
    "Alvora is a desktop program through which a donor spreads a money budget over\n"
    "charitable organizations picked from a catalogue grouped by country. It keeps\n"
    "the balance, works out the service and card fees and keeps a history of the\n"
    "sessions.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/alvora-project/alvora")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
# The build keeps its debugging information; the package does not need it.
set(CPACK_STRIP_FILES TRUE)
set(CPACK_SOURCE_GENERATOR "")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Only the program goes into the package: the reference service, tests and
# benchmarks are tools of the source tree.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/")

include(CPack)
