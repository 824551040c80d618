# SPDX-License-Identifier: GPL-3.0-or-later
# Run by `cmake --install` (see skarvel_install_game): writes a game's menu entry with its Exec line
# naming the program by the absolute path it is being installed at.
#   SKARVEL_ENTRY_SOURCE     the entry as kept in the sources, Exec=<program> [arguments]
#   SKARVEL_ENTRY_OUTPUT     where to write the entry that is then installed
#   SKARVEL_ENTRY_PROGRAM    the program's name
#   SKARVEL_ENTRY_GAMES_DIR  its folder, relative to the install prefix or absolute
if(IS_ABSOLUTE "${SKARVEL_ENTRY_GAMES_DIR}")
    set(program "${SKARVEL_ENTRY_GAMES_DIR}/${SKARVEL_ENTRY_PROGRAM}")
else()
    set(program "${CMAKE_INSTALL_PREFIX}/${SKARVEL_ENTRY_GAMES_DIR}/${SKARVEL_ENTRY_PROGRAM}")
endif()
cmake_path(NORMAL_PATH program)

# A path beyond plain characters is quoted as the desktop entry rules ask: inside double quotes a
# backslash, quote, backquote and dollar are escaped with a backslash, and every backslash of the
# result is doubled once more as in any string value; a percent sign is doubled in any case.
if(program MATCHES "[^A-Za-z0-9_/.+,=:@-]")
    string(REPLACE "\\" "\\\\\\\\" program "${program}")
    foreach(special "\"" "`" "$")
        string(REPLACE "${special}" "\\\\${special}" program "${program}")
    endforeach()
    string(REPLACE "%" "%%" program "${program}")
    set(program "\"${program}\"")
endif()

# The entry's lines hold semicolons, so it is edited as one text rather than as a list of lines.
file(READ "${SKARVEL_ENTRY_SOURCE}" entry)
set(exec_line "\nExec=${SKARVEL_ENTRY_PROGRAM}([ \n])")
if(NOT entry MATCHES "${exec_line}")
    message(FATAL_ERROR "${SKARVEL_ENTRY_SOURCE} has no line Exec=${SKARVEL_ENTRY_PROGRAM}")
endif()
# A backslash in a regular expression's replacement escapes the next character: double them first.
string(REPLACE "\\" "\\\\" replacement "\nExec=${program}")
string(REGEX REPLACE "${exec_line}" "${replacement}\\1" entry "${entry}")
file(WRITE "${SKARVEL_ENTRY_OUTPUT}" "${entry}")
