# SPDX-License-Identifier: GPL-3.0-or-later
# What an installation of the games must hold, and how its menu entries are checked; sourced by the
# checks.
#   installed_files GAMES_DIR  prints the files, relative to the install prefix, with the programs in
#                              GAMES_DIR (bin for a plain install, games in the package)
games=(sk2 tumblor tesselo)
installed_files() {
    local games_dir=$1 game
    echo share/sk2/track36.iml share/sk2/sk2demo.sdl share/mime/packages/org.skarvel.tesselo.xml
    echo share/doc/skarvel-games/copyright
    for game in "${games[@]}"; do
        echo "$games_dir/$game" "share/applications/org.skarvel.$game.desktop" \
            "share/metainfo/org.skarvel.$game.metainfo.xml" \
            "share/icons/hicolor/128x128/apps/org.skarvel.$game.png" "share/man/man6/$game.6.gz"
    done
}

# The program a menu entry's Exec line runs: its first word, after the string escapes (\\ for a
# backslash) and the command line's double quotes (in which \ escapes the next character).
exec_program() {
    local value=${1//\\\\/\\} program="" i c
    if [[ $value != \"* ]]; then
        program=${value%% *}
    else
        for ((i = 1; i < ${#value}; i++)); do
            c=${value:i:1}
            if [[ $c == \\ ]]; then
                i=$((i + 1))
                program+=${value:i:1}
            elif [[ $c == \" ]]; then
                break
            else
                program+=$c
            fi
        done
    fi
    echo "${program//%%/%}"
}

# check_menu_entry ENTRY PROGRAM: the menu entry validates, stands in the games menu and runs PROGRAM.
check_menu_entry() {
    local entry=$1 program=$2 runs
    desktop-file-validate "$entry" || fail "$entry does not validate"
    grep -qx "Categories=Game;.*" "$entry" || fail "$entry is not in the games menu"
    runs=$(exec_program "$(sed -n 's/^Exec=//p' "$entry")")
    [[ $runs == "$program" ]] || fail "$entry runs $runs, not $program"
}
