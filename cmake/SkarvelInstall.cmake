# SPDX-License-Identifier: GPL-3.0-or-later
# skarvel_install_game(GAME SUMMARY "one line" DESKTOP_ENTRY file METAINFO file ICON file
#                      [MIME_TYPES file] [MANUAL_PAGE_INCLUDE file])
#
# Installs one game the way a desktop expects it: the program, its menu entry, AppStream metainfo, a
# 128 x 128 icon, an optional shared-mime-info file for the files it opens, and a manual page in
# section 6 made from the program's own --help by help2man, with the sections that --help does not
# give (what the game is, its files) from MANUAL_PAGE_INCLUDE, by default packaging/man/GAME.h2m.
#
# The programs go to SKARVEL_GAMES_DIR under the install prefix: bin by default, as for any program;
# the Debian package sets it to games, since Debian keeps games in /usr/games. A menu entry runs its
# program by absolute path, written when the entry is installed: `cmake --install --prefix`, DESTDIR
# and cpack each get the path the program really has, and a desktop whose PATH lacks /usr/games still
# starts it.
include_guard(GLOBAL)

set(SKARVEL_GAMES_DIR ${CMAKE_INSTALL_BINDIR} CACHE STRING
    "Folder of the game programs, relative to the install prefix (games for /usr/games)")
option(SKARVEL_MANUAL_PAGES "Make and install the programs' manual pages with help2man" ON)
if(SKARVEL_MANUAL_PAGES)
    find_program(SKARVEL_HELP2MAN help2man)
    find_program(SKARVEL_GZIP gzip)
    if(NOT SKARVEL_HELP2MAN OR NOT SKARVEL_GZIP)
        message(FATAL_ERROR "The manual pages need help2man and gzip (scripts/install-deps.sh installs "
                            "them), or configure with -DSKARVEL_MANUAL_PAGES=OFF")
    endif()
endif()

set(SKARVEL_MENU_ENTRY_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/SkarvelMenuEntry.cmake)

# The manual page <game>.6.gz, made from the built program's --help and --version whenever the
# program changes.
function(skarvel_add_manual_page game summary include_file)
    set(page ${CMAKE_CURRENT_BINARY_DIR}/man/${game}.6)
    # The program prints its help without a display; a sanitizer build must not fail on Qt's
    # process-long allocations at exit.
    add_custom_command(OUTPUT ${page}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
                ASAN_OPTIONS=detect_leaks=0
                ${SKARVEL_HELP2MAN} --section=6 --no-info --name=${summary} --include=${include_file}
                --output=${page} $<TARGET_FILE:${game}>
        # -n keeps the time and name out of the gzip header, so the same page gives the same bytes.
        COMMAND ${SKARVEL_GZIP} -9nf ${page}
        DEPENDS ${game} ${include_file}
        COMMENT "Writing the manual page of ${game}"
        VERBATIM)
    add_custom_target(${game}_manual_page ALL DEPENDS ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endfunction()

function(skarvel_install_game game)
    cmake_parse_arguments(ARG "" "DESKTOP_ENTRY;METAINFO;ICON;MIME_TYPES;SUMMARY;MANUAL_PAGE_INCLUDE" "" ${ARGN})
    foreach(required DESKTOP_ENTRY METAINFO ICON SUMMARY)
        if(NOT ARG_${required})
            message(FATAL_ERROR "skarvel_install_game(${game}) needs ${required}")
        endif()
    endforeach()

    install(TARGETS ${game} RUNTIME DESTINATION ${SKARVEL_GAMES_DIR})

    # The menu entry, icon and metainfo share the application's id, org.skarvel.<game>.
    get_filename_component(entry_name ${ARG_DESKTOP_ENTRY} NAME)
    get_filename_component(app_id ${ARG_DESKTOP_ENTRY} NAME_WLE)
    set(entry ${CMAKE_CURRENT_BINARY_DIR}/menu/${entry_name})
    install(CODE "
        set(SKARVEL_ENTRY_SOURCE [[${ARG_DESKTOP_ENTRY}]])
        set(SKARVEL_ENTRY_OUTPUT [[${entry}]])
        set(SKARVEL_ENTRY_PROGRAM [[${game}]])
        set(SKARVEL_ENTRY_GAMES_DIR [[${SKARVEL_GAMES_DIR}]])
        include([[${SKARVEL_MENU_ENTRY_SCRIPT}]])")
    install(FILES ${entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${ARG_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES ${ARG_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps
            RENAME ${app_id}.png)
    if(ARG_MIME_TYPES)
        install(FILES ${ARG_MIME_TYPES} DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
    endif()
    if(SKARVEL_MANUAL_PAGES)
        if(NOT ARG_MANUAL_PAGE_INCLUDE)
            set(ARG_MANUAL_PAGE_INCLUDE ${PROJECT_SOURCE_DIR}/packaging/man/${game}.h2m)
        endif()
        skarvel_add_manual_page(${game} "${ARG_SUMMARY}" ${ARG_MANUAL_PAGE_INCLUDE})
    endif()
endfunction()
