#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tesselo as a player uses it, on a virtual X display (Xvfb, driven with xdotool and its keys), in a
# home, a temporary folder and a current folder of its own.
#
#   play_test.sh TESSELO_PROGRAM WINDOWCOLOURS_PROGRAM CHECK
#
# Every check first cuts a puzzle from a picture handed over on the command line (New Jigsaw, Return)
# and saves it as harbour.tsl (Save As, a name typed into the dialog), as a player would. Then:
#   title       the window names the puzzle's file and marks unsaved changes, from the command line,
#               after a save, and continued from the autosave (where Save then writes without asking)
#   clock       the play clock stands still while the Save As dialog stands open, and runs before and
#               after it (the time read from the file the puzzle is then saved to)
#   welcome     a plain start shows the welcome on the empty table; it is gone once New Picture has put
#               a picture there (looked at in the window's picture)
#   signal-at-QUESTION
#               the session ends (SIGTERM) while a question about the player's files stands open:
#               offer (at the start: "Continue the puzzle you were playing?"), quit and save (the two
#               questions of Exit), new-picture, open, and overwrite (Save As onto another puzzle). The
#               program ends with status 0, no file of the player's is changed or removed, no working
#               copy is left, and the puzzle in play waits in the autosave: the next start offers it.
#
# Needs Xvfb and xdotool (scripts/install-deps.sh); exits 77 (skipped) without them.
set -u

usage="usage: play_test.sh TESSELO_PROGRAM WINDOWCOLOURS_PROGRAM CHECK"
program=$(realpath "${1:?$usage}")
windowcolours=$(realpath "${2:?$usage}")
check=${3:?$usage}
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
xvfb_pid="" game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $check: $*"
    if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
        echo "--- the game's windows:"
        for id in $(windows); do echo "$id \"$(xdotool getwindowname "$id")\""; done
    elif [ -n "$game_pid" ]; then
        local status=0
        wait "$game_pid" || status=$?
        game_pid=""
        echo "--- the game had ended with status $status"
    fi
    if [ -s "$work/game.log" ]; then
        echo "--- the program's messages:"
        cat "$work/game.log"
    fi
    exit 1
}

mkdir -p "$work/home" "$work/tmp" "$work/cwd" "$work/files"
mkdir -m 700 "$work/runtime"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share \
    XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/runtime TMPDIR=$work/tmp
unset DBUS_SESSION_BUS_ADDRESS
cd "$work/cwd" || exit 1
autosaves=$XDG_DATA_HOME/tesselo/autosave
puzzle=$work/files/harbour.tsl

# The server picks a free display number itself and writes it once it is ready. It stays as it is
# between one start of the game and the next (-noreset): a server resetting refuses new clients.
numfile=$work/display
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$numfile" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
    [ -s "$numfile" ] && break
    sleep 0.1
done
[ -s "$numfile" ] || fail "no virtual display could be started"
export DISPLAY=":$(tr -d '[:space:]' <"$numfile")" QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="qt.qpa.*=false"

# A WIDTH x HEIGHT bitmap of 24 bits a pixel with a 40-byte info header, of one grey.
write_bitmap() {
    local width=$2 height=$3
    local size=$((width * 3 * height))
    le() { # VALUE BYTES: the value in little-endian order, as printf escapes
        local i
        for ((i = 0; i < $2; ++i)); do printf '\\x%02x' $((($1 >> (8 * i)) & 255)); done
    }
    {
        printf "BM$(le $((54 + size)) 4)$(le 0 4)$(le 54 4)"
        printf "$(le 40 4)$(le "$width" 4)$(le "$height" 4)$(le 1 2)$(le 24 2)$(le 0 4)$(le $size 4)"
        printf "$(le 2835 4)$(le 2835 4)$(le 0 4)$(le 0 4)"
        head -c $size /dev/zero | tr '\0' '\141'
    } >"$1"
}

start_game() {
    "$program" "$@" >>"$work/game.log" 2>&1 &
    game_pid=$!
}

# The visible windows of the game, one id a line.
windows() { xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null; }

# The ids of the game's visible windows titled exactly $1.
titled() {
    local id
    for id in $(windows); do
        [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && echo "$id"
    done
}

# Waits up to 20 seconds for $2 (default 1) visible windows titled $1, and prints the last one's id.
await_window() {
    local found
    for _ in $(seq 1 200); do
        found=$(titled "$1")
        if [ -n "$found" ] && [ "$(echo "$found" | wc -l)" -ge "${2:-1}" ]; then
            echo "$found" | tail -n 1
            return 0
        fi
        kill -0 "$game_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# Waits up to 20 seconds for window $1 to go.
await_gone() {
    for _ in $(seq 1 200); do
        windows | grep -qx "$1" || return 0
        sleep 0.1
    done
    return 1
}

# Presses the keys $2... in window $1.
press() {
    local window=$1
    shift
    xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool key --clearmodifiers "$@"
}

# Types text $2 into window $1.
type_into() {
    xdotool windowfocus --sync "$1" 2>/dev/null
    xdotool type --delay 10 "$2"
}

# Sends SIG$1 and waits up to 30 seconds for the game to end; fails unless it ends with status 0.
end_with() {
    kill -"$1" "$game_pid"
    local status=0
    for _ in $(seq 1 300); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$game_pid" 2>/dev/null && fail "SIG$1 did not end the game"
    wait "$game_pid" || status=$?
    game_pid=""
    [ "$status" -eq 0 ] || fail "SIG$1 ended the game with status $status"
}

# Ends the game with Exit, answering Yes to "Are you sure you want to quit tesselo?".
exit_game() {
    press "$1" ctrl+q
    local box
    box=$(await_window "Exit Tesselo") || fail "Exit asked nothing"
    press "$box" Return
    for _ in $(seq 1 200); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$game_pid" 2>/dev/null && fail "Exit did not end the game"
    wait "$game_pid" || fail "Exit ended the game with a failure"
    game_pid=""
}

# The play time stored in puzzle file $1.
elapsed_in() { od -An -tu4 -j12 -N4 "$1" | tr -d ' '; }

now() { date +%s.%N; }

# Cuts a puzzle of 250 pieces from a picture handed over on the command line and saves it as
# harbour.tsl; the title says what is open at each step.
make_puzzle() {
    write_bitmap "$work/files/harbour.bmp" 400 300
    start_game "$work/files/harbour.bmp"
    local main dialog box
    main=$(await_window "Tesselo") || fail "the window did not come up"
    press "$main" ctrl+j
    dialog=$(await_window "New Jigsaw") || fail "New Jigsaw showed no dialog"
    press "$dialog" Return
    main=$(await_window "Untitled* — Tesselo") || fail "a new puzzle is not titled \"Untitled* — Tesselo\""
    press "$main" ctrl+shift+s
    dialog=$(await_window "Save Puzzle As") || fail "Save As showed no dialog"
    type_into "$dialog" "$puzzle"
    press "$dialog" Return
    box=$(await_window "Save Puzzle") || fail "the save was not confirmed"
    press "$box" Return
    main=$(await_window "harbour.tsl — Tesselo") || fail "a saved puzzle is not titled by its file"
    [ -s "$puzzle" ] || fail "the puzzle was not saved"
    exit_game "$main"
}

# Starts the game on harbour.tsl and lays the pieces out (Arrange Pieces): the puzzle has unsaved
# changes. Sets `main` to the window.
open_and_change() {
    start_game "$puzzle"
    main=$(await_window "harbour.tsl — Tesselo") || fail "a puzzle from the command line is not titled by its file"
    press "$main" ctrl+r
    await_window "harbour.tsl* — Tesselo" >/dev/null || fail "unsaved changes are not marked in the title"
}

autosave_files() { find "$autosaves" -maxdepth 1 -name 'autosave-*.tsl' 2>/dev/null; }

# Fails unless the player's files are as they were kept in $work/kept, no working copy is left in the
# temporary folder, and one autosave waits, named as harbour.tsl.
files_kept() {
    local file
    for file in "$work"/kept/*; do
        cmp -s "$file" "$work/files/$(basename "$file")" || fail "$(basename "$file") was changed or removed"
    done
    [ -z "$(find "$TMPDIR" -name 'tsl*')" ] || fail "working copies were left: $(ls "$TMPDIR")"
    [ "$(autosave_files | wc -l)" -eq 1 ] || fail "the puzzle in play was not kept in the autosave"
    [ "$(cat "$(autosave_files).savedas" 2>/dev/null)" = "$puzzle" ] ||
        fail "the autosave does not remember the puzzle's file"
}

keep_files() {
    rm -rf "$work/kept"
    mkdir "$work/kept"
    cp "$work"/files/*.tsl "$work/kept/"
}

# A plain start offers the autosave; sets `box` to the question.
await_offer() {
    start_game
    box=$(await_window "Tesselo" 2) || fail "the next start did not offer the puzzle kept in the autosave"
}

check_title() {
    local box main
    open_and_change
    end_with TERM
    await_offer
    press "$box" Return
    main=$(await_window "harbour.tsl* — Tesselo") || fail "a puzzle continued from the autosave is not titled by its file"
    press "$main" ctrl+s
    box=$(await_window "Save Puzzle") || fail "Save asked for a name again"
    [ -z "$(titled "Save Puzzle As")" ] || fail "Save asked for a name again"
    press "$box" Return
    main=$(await_window "harbour.tsl — Tesselo") || fail "the title still marks changes after the save"
    exit_game "$main"
}

check_clock() {
    local before main dialog box t0 t1 t2 t3 after
    before=$(elapsed_in "$puzzle")
    start_game "$puzzle"
    main=$(await_window "harbour.tsl — Tesselo") || fail "the window did not come up"
    t0=$(now)
    sleep 1
    press "$main" ctrl+shift+s
    dialog=$(await_window "Save Puzzle As") || fail "Save As showed no dialog"
    t1=$(now)
    # The player takes their time in the dialog.
    sleep 5
    press "$dialog" Escape
    await_gone "$dialog" || fail "the dialog did not close"
    t2=$(now)
    sleep 2
    press "$main" ctrl+s
    box=$(await_window "Save Puzzle") || fail "Save did not save"
    t3=$(now)
    after=$(elapsed_in "$puzzle")
    local played dialogue
    played=$(awk "BEGIN { printf \"%.2f\", $t1 - $t0 + $t3 - $t2 }")
    dialogue=$(awk "BEGIN { printf \"%.2f\", $t2 - $t1 }")
    echo "clock: $before -> $after s after $played s of play and $dialogue s in the dialog"
    awk "BEGIN { exit !($after - $before <= $played + 1) }" ||
        fail "the clock counted $((after - before)) s for $played s of play and $dialogue s in a dialog"
    [ "$((after - before))" -ge 1 ] || fail "the clock did not count the play around the dialog"
    press "$box" Return
    exit_game "$main"
}

# What the middle of window $1 shows, a 240 x 80 area: "COLOURS WHITE" (tesselo_windowcolours), where
# "1 1.00" is all white.
middle_of_window() {
    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    "$windowcolours" "$1" $((WIDTH / 2 - 120)) $((HEIGHT / 2 - 40)) 240 80 2>>"$work/game.log" ||
        fail "the window's picture could not be taken"
}

check_welcome() {
    write_bitmap "$work/files/small.bmp" 64 48
    start_game
    local main dialog seen
    main=$(await_window "Tesselo") || fail "the window did not come up"
    # The welcome shows once the start is done.
    for _ in $(seq 1 100); do
        seen=$(middle_of_window "$main")
        [ "$seen" != "1 1.00" ] && break
        sleep 0.1
    done
    [ "$seen" != "1 1.00" ] || fail "the empty table shows no welcome"
    press "$main" ctrl+n
    dialog=$(await_window "Open New Picture") || fail "New Picture showed no dialog"
    type_into "$dialog" "$work/files/small.bmp"
    press "$dialog" Return
    await_gone "$dialog" || fail "the dialog did not close"
    for _ in $(seq 1 100); do
        seen=$(middle_of_window "$main")
        [ "$seen" = "1 1.00" ] && break
        sleep 0.1
    done
    [ "$seen" = "1 1.00" ] || fail "the welcome is still there with a picture on the table ($seen)"
    end_with TERM
}

# The session ends while question $1 stands open.
check_signal_at() {
    local question=$1 main box dialog
    if [ "$question" = offer ]; then
        open_and_change
        end_with TERM
        keep_files
        cp "$(autosave_files)" "$work/kept-autosave"
        await_offer
        end_with TERM
        cmp -s "$(autosave_files)" "$work/kept-autosave" || fail "the autosave offered was changed or removed"
        files_kept
        await_offer
        end_with TERM
        return
    fi
    cp "$puzzle" "$work/files/other.tsl"
    keep_files
    open_and_change
    case $question in
    quit)
        press "$main" ctrl+q
        await_window "Exit Tesselo" >/dev/null || fail "Exit asked nothing"
        ;;
    save)
        press "$main" ctrl+q
        box=$(await_window "Exit Tesselo") || fail "Exit asked nothing"
        press "$box" Return
        await_gone "$box" || fail "the question did not close"
        await_window "Exit Tesselo" >/dev/null || fail "Exit did not ask to save"
        ;;
    new-picture)
        press "$main" ctrl+n
        await_window "Load New Picture" >/dev/null || fail "New Picture asked nothing"
        ;;
    open)
        press "$main" ctrl+o
        await_window "Load Puzzle" >/dev/null || fail "Open asked nothing"
        ;;
    overwrite)
        press "$main" ctrl+shift+s
        dialog=$(await_window "Save Puzzle As") || fail "Save As showed no dialog"
        type_into "$dialog" "$work/files/other.tsl"
        press "$dialog" Return
        await_window "Save Puzzle" >/dev/null || fail "Save As did not ask before overwriting"
        ;;
    *)
        echo "play_test.sh: unknown question $question" >&2
        exit 2
        ;;
    esac
    end_with TERM
    files_kept
    await_offer
    end_with TERM
}

make_puzzle
case $check in
title) check_title ;;
clock) check_clock ;;
welcome) check_welcome ;;
signal-at-*) check_signal_at "${check#signal-at-}" ;;
*)
    echo "play_test.sh: unknown check $check" >&2
    exit 2
    ;;
esac
echo "PASS"
