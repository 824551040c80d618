# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: packaging/make-package.sh configures a build folder of its own for it (the
# distribution's hardening flags, the programs in /usr/games, SKARVEL_DEBIAN_PACKAGE on), and `cpack`
# there makes one package with the three games, their data, menu entries, icons, AppStream metainfo,
# copyright and changelog. Dependencies are found from the programs by dpkg-shlibdeps.
set(SKARVEL_PACKAGE_NAME skarvel-games)
set(SKARVEL_DEBIAN_REVISION 1)
set(SKARVEL_PACKAGE_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${SKARVEL_PACKAGE_NAME})
option(SKARVEL_DEBIAN_PACKAGE
       "Install what only the Debian package holds: its changelog and lintian's overrides" OFF)

# The licence terms go with every installation.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${SKARVEL_PACKAGE_DOC_DIR})

if(SKARVEL_DEBIAN_PACKAGE)
    # The changelog's newest entry names the version being packaged; a version raised without an
    # entry would make a package whose changelog tells of an older one.
    file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog SKARVEL_CHANGELOG_TOP LIMIT_COUNT 1)
    set(SKARVEL_PACKAGE_VERSION ${PROJECT_VERSION}-${SKARVEL_DEBIAN_REVISION})
    if(NOT SKARVEL_CHANGELOG_TOP MATCHES "^${SKARVEL_PACKAGE_NAME} \\(${SKARVEL_PACKAGE_VERSION}\\) ")
        message(FATAL_ERROR "packaging/changelog does not begin with an entry for ${SKARVEL_PACKAGE_VERSION}")
    endif()
    # Debian keeps the changelog compressed to the full, without a time stamp in the header.
    set(SKARVEL_CHANGELOG_GZ ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.Debian.gz)
    add_custom_command(OUTPUT ${SKARVEL_CHANGELOG_GZ}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/packaging
        COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" sh ${CMAKE_CURRENT_LIST_DIR}/changelog ${SKARVEL_CHANGELOG_GZ}
        DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog
        COMMENT "Compressing the package's changelog"
        VERBATIM)
    add_custom_target(skarvel_changelog ALL DEPENDS ${SKARVEL_CHANGELOG_GZ})
    install(FILES ${SKARVEL_CHANGELOG_GZ} DESTINATION ${SKARVEL_PACKAGE_DOC_DIR})
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME ${SKARVEL_PACKAGE_NAME})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${SKARVEL_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "The Skarvel developers")
set(CPACK_PACKAGE_CONTACT "The Skarvel developers <games@skarvel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "three games: a two-player car race, a tile puzzle and a jigsaw")
# Lines of the extended description stay within 80 columns; an empty line separates paragraphs.
# The summary above is the first line of the package's description; this is the rest.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Skarvel Race (sk2) is a two-player top-down car race on tracks built of\n"
    "tiles, with a track editor, steering setup for keyboard, mouse and\n"
    "joysticks, and matches of several races.\n"
    "\n"
    "RPS Tumblor is a rock-paper-scissors tile puzzle on a board of twelve\n"
    "by twelve tiles.\n"
    "\n"
    "Tesselo cuts a bitmap picture into up to 1000 jigsaw pieces and saves\n"
    "puzzles in play.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${SKARVEL_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The forms and race screens are laid out for the Liberation fonts, which nothing links; tesselo reads
# TIFF and WebP pictures through Qt's image format plugins, which are loaded at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-image-formats-plugins")
include(CPack)

if(SKARVEL_BUILD_TESTS)
    add_test(NAME packaging.install
             COMMAND ${PROJECT_SOURCE_DIR}/packaging/check-install.sh ${CMAKE_BINARY_DIR})
    set_tests_properties(packaging.install PROPERTIES RUN_SERIAL ON)
    # Builds the package in a folder of its own, as the distribution would, and runs lintian on it. The
    # package is built with the distribution's flags whatever this tree's are, so the sanitized tree
    # leaves it to the plain one.
    if(NOT SKARVEL_SANITIZE)
        add_test(NAME packaging.deb
                 COMMAND ${PROJECT_SOURCE_DIR}/packaging/check-package.sh ${CMAKE_BINARY_DIR}/package)
        set_tests_properties(packaging.deb PROPERTIES TIMEOUT 3600)
        # It builds a whole tree and packaging.install installs one: one after the other keeps them off
        # each other's folders.
        set_tests_properties(packaging.deb PROPERTIES RUN_SERIAL ON)
    endif()
endif()
