#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# sk2 as a player starts it, on a virtual X display: a one-race match is started with "Start your
# engines" three times, and Escape is pressed during the intro, during the start signal and during the
# race. Each time the race ends, the start-up form comes back and the program keeps running; at the end
# "Cancel race" ends the program with status 0.
#
#   escape_test.sh SK2_PROGRAM
#
# The race reports its states on stderr (the sk2.race logging category), which is how the test knows
# when to press Escape. Needs Xvfb and xdotool (scripts/install-deps.sh); exits 77 (skipped) without.
set -u

program=${1:?usage: escape_test.sh SK2_PROGRAM}
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
xvfb_pid="" sk2_pid=""
cleanup() {
    [ -n "$sk2_pid" ] && kill "$sk2_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "--- the program's messages:"
    cat "$work/sk2.log"
    exit 1
}

# The program with its library files in a folder of its own, where it also makes its track file; its
# settings in a home of its own.
mkdir -p "$work/game" "$work/home"
cp "$program" "$(dirname "$program")"/*.sdl "$(dirname "$program")"/*.iml "$work/game/"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_RUNTIME_DIR=$work/runtime && mkdir -m 700 "$XDG_RUNTIME_DIR"

# A free display number: Xvfb refuses one in use, so try until one starts.
for n in $(seq 140 199); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 50); do
        [ -e "/tmp/.X11-unix/X$n" ] && break
        sleep 0.1
    done
    kill -0 "$xvfb_pid" 2>/dev/null && { export DISPLAY=":$n"; break; }
    xvfb_pid=""
done
[ -n "$xvfb_pid" ] || fail "no virtual display could be started"

export QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy
export QT_LOGGING_RULES="sk2.race.info=true;qt.qpa.*=false"
"$work/game/$(basename "$program")" 2>"$work/sk2.log" &
sk2_pid=$!

# waits up to $2 seconds (default 20) for a visible window titled $1
window_up() {
    local tries=$(( ${2:-20} * 10 ))
    for _ in $(seq 1 "$tries"); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && return 0
        kill -0 "$sk2_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# the race's states reported so far, one a line
states() { sed -n 's/.*race state: //p' "$work/sk2.log"; }

# waits up to 20 s for the race to report state $1 as its state number $2
reached() {
    for _ in $(seq 1 400); do
        [ "$(states | sed -n "$2p")" = "$1" ] && return 0
        kill -0 "$sk2_pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

# presses a key in the window that has the focus
press() { xdotool key --clearmodifiers "$1"; }

window_up About || fail "the about box did not appear"
press Return
window_up "Racing Startup" || fail "the start-up form did not appear"

# where a state comes in a race's states: intro, start signal, racing
position() {
    case $1 in
    intro) echo 1 ;;
    "start signal") echo 2 ;;
    racing) echo 3 ;;
    esac
}

# One race: started from the form, Escape pressed once the race reports $1. A state that passes
# before the key arrives (the start signal is short) is tried again.
escape_during() {
    local phase=$1
    for attempt in 1 2 3 4 5; do
        local before
        before=$(states | wc -l)
        xdotool search --onlyvisible --name "^Racing Startup\$" windowfocus --sync 2>/dev/null
        press Return
        reached "$phase" $((before + $(position "$phase"))) ||
            fail "the race never reported \"$phase\" (states: $(states | tail -n +$((before + 1)) | tr '\n' ','))"
        press Escape
        for _ in $(seq 1 200); do
            states | tail -n 1 | grep -qx ended && break
            kill -0 "$sk2_pid" 2>/dev/null || fail "Escape during \"$phase\" ended the program"
            sleep 0.05
        done
        window_up "Racing Startup" 10 || fail "the start-up form did not come back after Escape during \"$phase\""
        kill -0 "$sk2_pid" 2>/dev/null || fail "Escape during \"$phase\" ended the program"
        # The state the race was in when Escape arrived is the one before "ended".
        local last
        last=$(states | tail -n 2 | head -n 1)
        [ "$last" = "$phase" ] && { echo "Escape during \"$phase\": the start-up form is back"; return 0; }
        echo "Escape arrived during \"$last\", not \"$phase\": again"
    done
    fail "Escape never arrived during \"$phase\""
}

escape_during intro
escape_during "start signal"
escape_during racing

# "Cancel race" ends the program: a click on the button, which stands at (98, 435) in the form's
# 620 x 503 client area (its mnemonic Alt+C is shared with "Cycle through tracks").
form=$(xdotool search --onlyvisible --name "^Racing Startup\$" | head -n 1)
xdotool mousemove --window "$form" 98 435 click 1
for _ in $(seq 1 100); do
    kill -0 "$sk2_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$sk2_pid" 2>/dev/null && fail "\"Cancel race\" did not end the program"
wait "$sk2_pid"
status=$?
sk2_pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "PASS"
